// Obstacles and bonuses: the ten pictures and their treatment, allocation, drawing and erasing.
#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <cstdlib>
#include <memory>

#include "gst_divers.h"
#include "gst_obstacle.h"
#include "presentation_banc.h"

namespace {

// Checks the pictures that obstacles use and the calls that allocate, draw, redraw and erase one,
// by comparing pixels of the screen with the floor surface or with a copy of the screen taken
// earlier. The suite set-up fills the three shared pointers once, and before each test the floor
// is copied over the whole screen, so no test sees what an earlier one drew. An obstacle obtained
// from obstacle_alloue belongs to the test, which releases it with free.
SDL_Surface *ecran = nullptr;
SDL_Surface *fond = nullptr;
type_obstacle_surfaces *obstacles = nullptr;

// A picture of the screen taken now.
using Copie = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
Copie copie_ecran()
{
    return Copie(banc::copie(ecran), &SDL_FreeSurface);
}

bool egal(const SDL_Surface *a, const SDL_Surface *b, const SDL_Rect &r)
{
    return banc::zone_egale(a, b, r.x, r.y, r.w, r.h);
}

class Obstacle : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        banc::prepare([] {
            ecran = banc::ecran;
            fond = banc::fond;
            obstacles = obstacle_cree(ecran, fond);
        });
    }
    static void TearDownTestSuite() { SDL_Quit(); }

    void SetUp() override
    {
        // The screen starts as the floor, as after the board area is restored.
        SDL_BlitSurface(fond, nullptr, ecran, nullptr);
    }
};

TEST_F(Obstacle, PicturesGetTheirOwnTreatment)
{
    ASSERT_NE(obstacles, nullptr);
    EXPECT_EQ(obstacles->ecran, ecran);
    EXPECT_EQ(obstacles->fond, fond);
    for (int genre = 0; genre < OBSTACLE_NOMBRE; ++genre) {
        SCOPED_TRACE(genre);
        SDL_Surface *image = obstacles->images[genre];
        ASSERT_NE(image, nullptr);
        const bool translucide = genre == OBSTACLE_METAL;
        // The kinds are compared by their order: those from OBSTACLE_BOITE upwards carry the
        // colour key, those before it do not. Inserting a kind in the list moves this boundary.
        const bool transparent = genre >= OBSTACLE_BOITE;
        EXPECT_EQ((image->flags & SDL_SRCALPHA) != 0, translucide);
        if (translucide) {
            EXPECT_EQ(image->format->alpha, 75);
        }
        EXPECT_EQ((image->flags & SDL_SRCCOLORKEY) != 0, transparent);
        if (transparent) {
            EXPECT_EQ(image->format->colorkey, SDL_MapRGB(image->format, 0, 255, 255));
        }
    }
    // One source rectangle, the size of the brick picture, serves for all kinds.
    const SDL_Rect &s = obstacles->source;
    EXPECT_EQ(s.x, 0);
    EXPECT_EQ(s.y, 0);
    EXPECT_EQ(s.w, obstacles->images[OBSTACLE_BRIQUE]->w);
    EXPECT_EQ(s.h, obstacles->images[OBSTACLE_BRIQUE]->h);
}

TEST_F(Obstacle, AllocationTakesTheSizeOfTheBrickWhateverTheKindAndDrawsNothing)
{
    const Copie avant = copie_ecran();
    for (int genre = 0; genre < OBSTACLE_NOMBRE; ++genre) {
        type_obstacle *o = obstacle_alloue(obstacles, genre, 350, 250);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->position.x, 350);
        EXPECT_EQ(o->position.y, 250);
        EXPECT_EQ(o->position.w, obstacles->source.w);
        EXPECT_EQ(o->position.h, obstacles->source.h);
        EXPECT_EQ(o->genre, genre);
        EXPECT_EQ(o->obstacles, obstacles);
        free(o);
    }
    EXPECT_TRUE(egal(ecran, avant.get(), {0, 0, 850, 650}));
}

TEST_F(Obstacle, OpaquePictureCoversItsRectangleAndNothingElse)
{
    type_obstacle *o = obstacle_alloue(obstacles, OBSTACLE_BRIQUE, 100, 150);
    const Copie avant = copie_ecran();
    obstacle_affiche(o);
    EXPECT_TRUE(banc::image_a(ecran, obstacles->images[OBSTACLE_BRIQUE], 100, 150));
    // The obstacle starts at x 100, so this square begins 50 pixels further right, where the next
    // cell starts.
    EXPECT_TRUE(egal(ecran, avant.get(), {150, 150, 50, 50}));
    free(o);
}

TEST_F(Obstacle, MetalDrawnTwiceWithoutErasingGrowsDenserButRedrawDoesNot)
{
    type_obstacle *o = obstacle_alloue(obstacles, OBSTACLE_METAL, 0, 0);
    obstacle_affiche(o);
    // One drawing over the bare floor is the reference for the rest of the test.
    const Copie une_fois = copie_ecran();
    EXPECT_FALSE(egal(ecran, fond, o->position));

    obstacle_affiche(o);
    // The picture is translucent, so the second drawing blends with the first one instead of with
    // the floor, and the pixels change.
    EXPECT_FALSE(egal(ecran, une_fois.get(), o->position));

    obstacle_redessine(o);
    // The result equals a single drawing only if the floor is put back before the picture is
    // blended again.
    EXPECT_TRUE(egal(ecran, une_fois.get(), o->position));
    obstacle_redessine(o);
    EXPECT_TRUE(egal(ecran, une_fois.get(), o->position));
    free(o);
}

TEST_F(Obstacle, EraseCopiesTheFloorBackExactly)
{
    type_obstacle *o = obstacle_alloue(obstacles, OBSTACLE_CALCAIRE, 400, 300);
    obstacle_affiche(o);
    EXPECT_FALSE(egal(ecran, fond, o->position));
    obstacle_efface(o);
    EXPECT_TRUE(egal(ecran, fond, o->position));
    free(o);
}

TEST_F(Obstacle, BoxOpenedIntoABonusShowsTheFloorAroundTheBonus)
{
    type_obstacle *o = obstacle_alloue(obstacles, OBSTACLE_BOITE, 200, 100);
    obstacle_affiche(o);
    // As the board opens a box: erase, change the kind, draw again.
    obstacle_efface(o);
    o->genre = OBSTACLE_ARMURE;
    obstacle_affiche(o);

    SDL_Surface *bonus = obstacles->images[OBSTACLE_ARMURE];
    // Pixels of the key colour are not copied by a blit, so what lies under them stays visible.
    // Without the erase, the box would show there instead of the floor.
    const Uint32 cle = bonus->format->colorkey;
    int transparents = 0;
    for (int y = 0; y < o->position.h; ++y)
        for (int x = 0; x < o->position.w; ++x) {
            if (banc::pixel(bonus, x, y) != cle) continue;
            ++transparents;
            ASSERT_EQ(banc::pixel(ecran, 200 + x, 100 + y), banc::pixel(fond, 200 + x, 100 + y))
                << "at " << x << ", " << y;
        }
    // Without one key-coloured pixel the loop would have compared nothing.
    EXPECT_GT(transparents, 0);
    free(o);
}

}  // namespace
