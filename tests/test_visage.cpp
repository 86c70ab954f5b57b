// The panel face: its countdown, its rest drawn from the shared generator, the mouse test.
#include <gtest/gtest.h>

#include <cstdlib>

#include "gst_visage.h"
#include "presentation_banc.h"

namespace {

// Checks one face, built once for the whole suite, by running it a tick at a time and looking at
// what each tick paints on the shared screen. The counter and the picture of the very first tick
// are captured during setup, because later tests move them on. The tests share the face's state,
// so the countdown ones call visage_grimace first to start from a fresh reaction.
constexpr int X = 900;
constexpr int Y = 300;

int compteur_apres_cree = 0;
int compteur_apres_premier_tick = 0;
int image_du_premier_tick = -1;

// One tick over a marked face area; which picture it drew: -1 none, 0 resting, 1 reacting.
int tick()
{
    const type_visage *v = visage_etat();
    const int w = v->images[0]->w;
    const int h = v->images[0]->h;
    // The area gets a marker colour first, and one changed pixel anywhere in it proves a drawing,
    // so a picture with transparent parts is noticed too.
    const Uint32 couleur = SDL_MapRGB(banc::ecran->format, 255, 0, 255);
    {
        Verrou verrou;
        SDL_Rect r;
        sdl_rect_affecte(&r, X, Y, static_cast<Uint16>(w), static_cast<Uint16>(h));
        SDL_FillRect(banc::ecran, &r, couleur);
    }
    visage_anime();
    Verrou verrou;
    bool dessine = false;
    for (int j = 0; j < h && !dessine; ++j)
        for (int i = 0; i < w && !dessine; ++i)
            dessine = banc::pixel(banc::ecran, X + i, Y + j) != couleur;
    if (!dessine) return -1;
    if (banc::image_a(banc::ecran, v->images[1], X, Y)) return 1;
    if (banc::image_a(banc::ecran, v->images[0], X, Y)) return 0;
    return -2;
}

// A seed after which the face's rest draw gives r.
unsigned graine_pour(int r)
{
    // Tries seeds in turn until one fits, so r must be a value hasard(500) can return or the loop
    // never ends.
    for (unsigned graine = 1;; ++graine) {
        srand(graine);
        if (hasard(500) == r) return graine;
    }
}

class Visage : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        banc::prepare([] {
            visage_cree(X, Y, banc::ecran);
            compteur_apres_cree = visage_etat()->compteur;
            image_du_premier_tick = tick();
            compteur_apres_premier_tick = visage_etat()->compteur;
        });
    }
};

TEST_F(Visage, StartsReacting)
{
    EXPECT_EQ(compteur_apres_cree, 50);
    EXPECT_EQ(image_du_premier_tick, 1);
    EXPECT_EQ(compteur_apres_premier_tick, 49);
}

TEST_F(Visage, ReactionLasts49TicksThenRestsAsTheDrawSays)
{
    struct Cas {
        int tirage;
        int ticks_de_repos;
    };
    // With a draw of 0 the counter is set to 300: the drawing tick and 250 silent ones make 251
    // and leave 50, then the next tick shows the reaction and leaves 49.
    const Cas cas[] = {{0, 251}, {499, 750}, {123, 374}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.tirage);
        visage_grimace();
        ASSERT_EQ(tick(), 1);
        for (int t = 2; t <= 49; ++t) ASSERT_EQ(tick(), -1) << "tick " << t;
        // The search has already used up the draw, so the seed is set again right before the tick
        // that draws.
        srand(graine_pour(c.tirage));
        ASSERT_EQ(tick(), 0) << "the 50th tick brings the resting face";
        EXPECT_EQ(visage_etat()->compteur, 300 + c.tirage);
        int repos = 1;
        while (tick() == -1) ++repos;
        EXPECT_EQ(repos, c.ticks_de_repos);
        EXPECT_EQ(visage_etat()->compteur, 49) << "and the reaction comes back by itself";
    }
}

TEST_F(Visage, RequestDuringAReactionRestartsIt)
{
    visage_grimace();
    ASSERT_EQ(tick(), 1);
    // Eleven ticks are now spent; without the restart the rest would come after 38 more silent
    // ticks, not 48.
    for (int t = 0; t < 10; ++t) tick();
    visage_grimace();
    visage_grimace();  // twice between two ticks is once
    EXPECT_EQ(tick(), 1);
    for (int t = 2; t <= 49; ++t) ASSERT_EQ(tick(), -1) << "tick " << t;
    EXPECT_EQ(tick(), 0);
}

TEST_F(Visage, MouseOverTheFaceBoundsIncluded)
{
    const SDL_Rect position = visage_etat()->position;
    ASSERT_GT(position.w, 0) << "drawn at least once";
    const int w = position.w;
    const int h = position.h;
    struct Cas {
        int x, y, dessus;
    };
    // The far edges count as inside: X + w is over the face, X + w + 1 is not.
    const Cas cas[] = {
        {X, Y, 1},         {X + w, Y + h, 1},     {X + w / 2, Y + h / 2, 1},
        {X - 1, Y, 0},     {X, Y + h + 1, 0},     {X + w + 1, Y, 0},
        {X, Y - 1, 0},
    };
    for (const Cas &c : cas) {
        {
            Verrou verrou;
            SDL_WarpMouse(static_cast<Uint16>(c.x), static_cast<Uint16>(c.y));
        }
        EXPECT_EQ(visage_souris_dessus(), c.dessus) << c.x << ", " << c.y;
    }
    banc::vide_file();
}

}  // namespace
