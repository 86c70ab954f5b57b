// Shared helpers: loaders, failed checks, the game lock, the random draw, clipped updates.
#include <gtest/gtest.h>

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>

#include <atomic>
#include <vector>

#include "gst_divers.h"

namespace {

// Fixture that opens SDL and one window before the first test and shuts SDL down after the last,
// so the tests share that window and whatever SDL state an earlier one leaves.
class Divers : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The audio thread is running: re-execute rather than fork for death tests.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO), 0) << SDL_GetError();
        // The update test's rectangles are chosen against this 1000 by 650 size.
        ecran = SDL_SetVideoMode(1000, 650, 16, 0);
        ASSERT_NE(ecran, nullptr);
    }
    static void TearDownTestSuite() { SDL_Quit(); }
    static SDL_Surface *ecran;
};
SDL_Surface *Divers::ecran = nullptr;

TEST_F(Divers, RectangleTakesItsFourValuesInOrder)
{
    SDL_Rect r;
    sdl_rect_affecte(&r, -3, 650, 150, 23);
    EXPECT_EQ(r.x, -3);
    EXPECT_EQ(r.y, 650);
    EXPECT_EQ(r.w, 150);
    EXPECT_EQ(r.h, 23);
}

TEST_F(Divers, MissingPictureEndsWithTheMessageAndStatus20)
{
    // The call runs in a child process, and the pattern is matched against what that child writes
    // to stderr.
    EXPECT_EXIT(img_secure_load("./Images/none/absent.gif"), ::testing::ExitedWithCode(20),
                "^Couldn't load video data : \\./Images/none/absent\\.gif\n$");
}

TEST_F(Divers, LoadedPictureGetsNoColourKey)
{
    SDL_Surface *image = img_secure_load("./Images/fond/flat1.gif");
    EXPECT_EQ(image->flags & SDL_SRCCOLORKEY, 0u);
    // The key is cyan, mapped through the picture's own pixel format; loading alone must leave the
    // flag clear.
    image_transparente(image);
    EXPECT_NE(image->flags & SDL_SRCCOLORKEY, 0u);
    EXPECT_EQ(image->format->colorkey, SDL_MapRGB(image->format, 0, 255, 255));
    SDL_FreeSurface(image);
}

TEST_F(Divers, MissingSoundIsRefusedNotCrashedOn)
{
    // SDL_mixer converts a sound to the opened device's format, so the device must be open before
    // any load.
    ASSERT_EQ(Mix_OpenAudio(22050, AUDIO_S16MSB, 2, 512), 0) << Mix_GetError();
    EXPECT_EXIT(mix_secure_load("./Sons/Absent.wav"), ::testing::ExitedWithCode(20),
                "^Couldn't load sound data : \\./Sons/Absent\\.wav\n$");
    Mix_Chunk *son = mix_secure_load("./Sons/Tink.wav");
    EXPECT_NE(son, nullptr);
    Mix_FreeChunk(son);
    Mix_CloseAudio();
}

TEST_F(Divers, FailedCheckNamesFileLineAndCondition)
{
    // __LINE__ + 1 is the line of the lambda below: keep the two adjacent, or the expected number
    // no longer matches.
    const int ligne = __LINE__ + 1;
    auto echoue = [] { VERIFIE(1 + 1 == 3); };
    const std::string attendu =
        "^test_divers\\.cpp:" + std::to_string(ligne) + ": failed check: 1 \\+ 1 == 3\n$";
    EXPECT_EXIT(echoue(), ::testing::ExitedWithCode(20), attendu);
}

TEST_F(Divers, RandomDrawIsUniformAndInRange)
{
    srand(7);
    for (int n : {1, 3, 4, 10, 500}) {
        std::vector<int> comptes(static_cast<size_t>(n), 0);
        // Each value is expected 2000 times whatever n is: n = 500 makes 1,000,000 draws. The
        // bounds of 300 either way are over six standard deviations (about 45).
        const int tirages = 2000 * n;
        for (int i = 0; i < tirages; ++i) {
            const int v = hasard(n);
            ASSERT_GE(v, 0);
            ASSERT_LT(v, n);
            ++comptes[static_cast<size_t>(v)];
        }
        for (int c : comptes) {
            EXPECT_GT(c, 1700) << "n = " << n;
            EXPECT_LT(c, 2300) << "n = " << n;
        }
    }
}

// attente must hand the lock to other threads however deeply the sleeper holds it.
TEST_F(Divers, WaitingReleasesTheLockFully)
{
    verrou_cree();
    std::atomic<int> passe{0};
    // Two guards on one thread make the lock two levels deep; letting go of just one would keep
    // the other thread out.
    Verrou une;
    Verrou deux;
    SDL_Thread *autre = SDL_CreateThread(
        [](void *donnee) -> int {
            Verrou verrou;
            static_cast<std::atomic<int> *>(donnee)->store(1);
            return 0;
        },
        &passe);
    // Gives the thread up to 200 waits of 10 ms; it stores 1 once its own guard is built.
    for (int i = 0; i < 200 && passe.load() == 0; ++i) attente(10);
    EXPECT_EQ(passe.load(), 1);
    SDL_WaitThread(autre, nullptr);
}

TEST_F(Divers, UpdatesAreClippedToTheWindow)
{
    // Reaching past every edge must neither crash nor be refused; empty ones are ignored.
    ecran_rafraichit(ecran, 990, 640, 40, 40);
    // Only the 30 by 30 corner from 0, 0 is inside the window.
    ecran_rafraichit(ecran, -20, -20, 50, 50);
    ecran_rafraichit(ecran, 2000, 10, 5, 5);
    ecran_rafraichit(ecran, 10, 10, 0, 0);
    SDL_Rect r;
    // Spans x 995 to 1024, so 5 of its 30 columns are visible.
    sdl_rect_affecte(&r, 995, 100, 30, 16);
    ecran_rafraichit_rect(ecran, &r);
    SUCCEED();
}

}  // namespace
