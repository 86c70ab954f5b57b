// The sound bank: the volume rule and the eight channels.
#include <gtest/gtest.h>

#include <SDL/SDL_mixer.h>

#include <array>

#include "gst_sons.h"
#include "presentation_banc.h"

namespace {

std::array<int, SON_NOMBRE> volumes_au_depart{};

int volume_de(int index)
{
    SDL_LockAudio();
    const int v = Mix_VolumeChunk(son_morceau(index), -1);
    SDL_UnlockAudio();
    return v;
}

void marque_tous(int volume)
{
    SDL_LockAudio();
    for (int i = 0; i < SON_NOMBRE; ++i) Mix_VolumeChunk(son_morceau(i), volume);
    SDL_UnlockAudio();
}

class Sons : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // A hand-made configuration may hold -1: the bank starts with it.
        banc::prepare([] {
            son_cree(-1);
            for (int i = 0; i < SON_NOMBRE; ++i) volumes_au_depart[i] = volume_de(i);
        });
    }
};

TEST_F(Sons, VolumeMinusOneIsNeverAppliedAtStartUp)
{
    for (int i = 0; i < SON_NOMBRE; ++i) EXPECT_EQ(volumes_au_depart[i], MIX_MAX_VOLUME) << i;
}

TEST_F(Sons, VolumeRuleAppliesOnlyOnChange)
{
    // Every chunk is marked 77 before each step, so a step that applies nothing shows as 77.
    constexpr int MARQUE = 77;
    struct Pas {
        int volume;
        int explose, pose_bombe, roq_tir, autres;
    };
    constexpr Pas pas[] = {
        {0, 10, 50, 25, 0},           // those three stay audible
        {30, 20, 20, 5, 30},          // |30 - 50| is 20, not 0
        {30, MARQUE, MARQUE, MARQUE, MARQUE},  // same value twice: untouched
        {128, 118, 78, 103, 128},
        {128, MARQUE, MARQUE, MARQUE, MARQUE},
        {-1, 11, 51, 26, 1},          // a new value, even -1, is applied
    };
    for (const Pas &p : pas) {
        marque_tous(MARQUE);
        son_ajuste_volume(p.volume);
        for (int i = 0; i < SON_NOMBRE; ++i) {
            const int attendu = i == SON_EXPLOSE      ? p.explose
                                : i == SON_POSE_BOMBE ? p.pose_bombe
                                : i == SON_ROQ_TIR    ? p.roq_tir
                                                      : p.autres;
            EXPECT_EQ(volume_de(i), attendu) << "volume " << p.volume << ", sound " << i;
        }
    }
}

TEST_F(Sons, NinthSoundFindsNoChannelUntilOneIsFree)
{
    Mix_HaltChannel(-1);
    const int avant = son_demandes(SON_FONDU);
    // The longest sound, so that none ends while the test runs.
    son_joue(SON_FONDU);
    son_joue(SON_FONDU);
    EXPECT_EQ(Mix_Playing(-1), 2) << "the same sound twice plays on two channels";
    for (int i = 0; i < 7; ++i) son_joue(SON_FONDU);
    EXPECT_EQ(Mix_Playing(-1), 8);
    EXPECT_EQ(son_demandes(SON_FONDU) - avant, 9);
    Mix_HaltChannel(3);
    EXPECT_EQ(Mix_Playing(-1), 7);
    son_joue(SON_FONDU);
    EXPECT_EQ(Mix_Playing(-1), 8);
    EXPECT_EQ(Mix_Playing(3), 1) << "the freed channel plays the next sound";
    Mix_HaltChannel(-1);
}

// Its own suite, so that the bank is built only once in the child that dies.
TEST(SonsSansPeripherique, AudioDeviceThatWillNotOpenIsReportedThenEndsAtTheFirstSound)
{
    // Other suites leave the audio thread running: re-execute rather than fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("SDL_AUDIODRIVER", "aucun", 1);
            son_cree(128);
        },
        ::testing::ExitedWithCode(20),
        "^Couldn't open audio device : [^\n]+\n"
        "Couldn't load sound data : \\./Sons/Explose\\.wav\n$");
}

}  // namespace
