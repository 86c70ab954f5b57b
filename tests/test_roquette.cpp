// Rockets: the pictures and their trace lines, start corners, the flight and its speed-up, what
// stops a rocket and where it explodes, the shooter's stock, and rockets that outlive their round.
#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "arene_banc.h"
#include "gst_bombe.h"
#include "gst_caracteres.h"
#include "gst_configure.h"
#include "gst_etre.h"
#include "gst_obstacle.h"
#include "gst_roquette.h"
#include "gst_sons.h"
#include "gst_tab_jeu.h"
#include "gst_visage.h"
#include "presentation_banc.h"

namespace {

using horloge = std::chrono::steady_clock;

using banc::autre;
using banc::genre_obstacle;
using banc::joueur;
using banc::lit;
using banc::met_obstacle;
using banc::plus_rien_en_cours;

std::string trace_constructeur;

// Looks again every millisecond: a rocket's pictures show for a few milliseconds each.
bool attend(const std::function<bool()> &condition, int secondes = 20)
{
    return banc::attend(condition, std::chrono::seconds(secondes), std::chrono::milliseconds(1));
}

SDL_Surface *image_roquette(int direction, int numero)
{
    return roquette_etat()->images[direction][numero];
}

// Fires and returns what the firing wrote on standard output.
std::string tire(int x, int y, int direction, int delai, Sint32 *nombre)
{
    ::testing::internal::CaptureStdout();
    roquette_tire(x, y, direction, delai, nombre);
    return ::testing::internal::GetCapturedStdout();
}

// Watches the screen until the rocket has ended: whether the picture showed at each of the
// places asked for, once at least.
std::vector<bool> guette(const std::vector<std::pair<SDL_Surface *, SDL_Rect>> &places)
{
    std::vector<bool> vues(places.size(), false);
    const bool fini = attend([&] {
        Verrou verrou;
        for (size_t i = 0; i < places.size(); ++i)
            if (!vues[i])
                vues[i] = banc::image_a(banc::ecran, places[i].first, places[i].second.x,
                                        places[i].second.y);
        return roquette_en_vol() == 0;
    });
    EXPECT_TRUE(fini);
    return vues;
}

class Roquette : public banc::ArmesTest {
protected:
    static void SetUpTestSuite()
    {
        banc::prepare([] {
            banc::arene_cree_joueurs(2);
            banc::arene_cree_decor();
            ::testing::internal::CaptureStdout();
            roquette_cree(banc::ecran, banc::fond);
            trace_constructeur = ::testing::internal::GetCapturedStdout();
        });
    }

    // Pillars on even columns of even rows: cell (5, 3) and its four neighbours are empty.
    void SetUp() override
    {
        ASSERT_NE(joueur, nullptr);
        ASSERT_TRUE(attend(plus_rien_en_cours));
        personne.case_x = personne.case_y = -1;
        Verrou verrou;
        banc::arene_remet(0);
        banc::arene_place_joueurs();
    }

    void TearDown() override
    {
        // A rocket of this test must not land in the next one.
        EXPECT_TRUE(attend(plus_rien_en_cours));
    }
};

TEST_F(Roquette, SixteenPicturesAnnouncedInOrderWithTheirSizes)
{
    std::string attendu;
    for (int d = 0; d < 4; ++d) {
        for (int n = 0; n < 4; ++n) {
            char ligne[96];
            snprintf(ligne, sizeof ligne,
                     "Nom du fichier : ./Images/roquette/roq%c%d.gif i %d, j %d\n", 'a' + n,
                     n < 2 ? d : 0, d, n);
            attendu += ligne;
        }
    }
    EXPECT_EQ(trace_constructeur, attendu);

    Verrou verrou;
    const type_roquette_surfaces *s = roquette_etat();
    EXPECT_EQ(s->ecran, banc::ecran);
    EXPECT_EQ(s->fond, banc::fond);
    for (int d = 0; d < 4; ++d) {
        EXPECT_EQ(s->tailles[d].x, 0);
        EXPECT_EQ(s->tailles[d].y, 0);
        EXPECT_EQ(s->tailles[d].w, s->images[d][0]->w);
        EXPECT_EQ(s->tailles[d].h, s->images[d][0]->h);
        for (SDL_Surface *image : s->images[d]) {
            EXPECT_NE(image->flags & SDL_SRCCOLORKEY, 0u);
            EXPECT_EQ(image->format->colorkey, SDL_MapRGB(image->format, 0, 255, 255));
        }
    }
}

TEST_F(Roquette, WaitsFallByOneMillisecondDownToFive)
{
    std::vector<Sint32> attendu;
    for (Sint32 d = 50; d >= 6; --d) attendu.push_back(d);
    for (int i = 0; i < 5; ++i) attendu.push_back(5);
    std::vector<Sint32> attentes;
    Sint32 delai = 50;
    for (int pas = 0; pas < 50; ++pas) {
        attentes.push_back(delai);
        delai = roquette_accelere(delai);
    }
    EXPECT_EQ(attentes, attendu);
    EXPECT_EQ(attentes[45], 5);  // the 46th step
    // A first wait of 5 ms or less stays as it is.
    EXPECT_EQ(roquette_accelere(5), 5);
    EXPECT_EQ(roquette_accelere(3), 3);
}

// The rocket leaves just outside the shooter's cell (5, 3), flies until the brick two cells
// away, and explodes on the last empty cell before it.
TEST_F(Roquette, StartCornerPerDirectionAndExplosionBeforeTheObstacle)
{
    struct Cas {
        const char *nom;
        int direction;
        int x, y;             // the first place the rocket is drawn
        int pas_x, pas_y;     // one step of its flight
        int brique_x, brique_y;
        int explosion_x, explosion_y;
        const char *trace;
    };
    const auto &tailles = roquette_etat()->tailles;
    const int w_bas = tailles[BAS].w;
    const int h_haut = tailles[HAUT].h;
    const int h_droite = tailles[DROITE].h;
    const Cas cas[] = {
        {"down", BAS, 250 + (50 - w_bas) / 2, 200, 0, 5, 5, 5, 250, 200, "Pos (5, 3) (5, 4)\n"},
        {"left, fixed offsets", GAUCHE, 225, 168, -5, 0, 3, 3, 200, 150, ""},
        {"up", HAUT, 250 + (50 - tailles[HAUT].w) / 2, 150 - h_haut, 0, -5, 5, 1, 250, 100, ""},
        {"right", DROITE, 300, 150 + (50 - h_droite) / 2, 5, 0, 7, 3, 300, 150, ""},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        ASSERT_TRUE(attend(plus_rien_en_cours));
        {
            Verrou verrou;
            tab_jeu_initialise(0);
            SDL_UpperBlit(banc::fond, nullptr, banc::ecran, nullptr);
            met_obstacle(c.brique_x, c.brique_y, OBSTACLE_BRIQUE);
        }
        const int tirs = son_demandes(SON_ROQ_TIR);
        const int explosions = son_demandes(SON_ROQ_EXPLOSE);
        stock = 1;
        EXPECT_EQ(tire(5, 3, c.direction, 60, &stock), c.trace);
        EXPECT_EQ(lit(stock), 0);
        EXPECT_EQ(son_demandes(SON_ROQ_TIR), tirs + 1);

        SDL_Surface *vol = image_roquette(c.direction, 0);
        SDL_Rect premier = {static_cast<Sint16>(c.x), static_cast<Sint16>(c.y), 0, 0};
        SDL_Rect avant = {static_cast<Sint16>(c.x - c.pas_x), static_cast<Sint16>(c.y - c.pas_y),
                          0, 0};
        SDL_Rect explosion = {static_cast<Sint16>(c.explosion_x),
                              static_cast<Sint16>(c.explosion_y), 0, 0};
        const std::vector<bool> vues =
            guette({{vol, premier}, {vol, avant}, {image_roquette(c.direction, 1), avant},
                    {image_roquette(c.direction, 2), explosion},
                    {image_roquette(c.direction, 3), explosion}});
        EXPECT_TRUE(vues[0]) << "not drawn first at (" << c.x << ", " << c.y << ")";
        EXPECT_FALSE(vues[1] || vues[2]) << "drawn before its start corner";
        EXPECT_TRUE(vues[3] && vues[4]) << "no explosion on (" << c.explosion_x << ", "
                                        << c.explosion_y << ")";

        Verrou verrou;
        EXPECT_EQ(stock, 1);
        EXPECT_EQ(son_demandes(SON_ROQ_EXPLOSE), explosions + 1);
        EXPECT_EQ(genre_obstacle(c.brique_x, c.brique_y), OBSTACLE_BRIQUE);
        // Everything it drew is erased: the screen shows fond again round the shooter's cell.
        EXPECT_TRUE(banc::zone_egale(banc::ecran, banc::fond, 200, 100, 150, 150));
    }
}

// Down from (5, 3): what lies on (5, 6) takes the hit, and the rocket explodes on (5, 5).
TEST_F(Roquette, WhatStopsARocketDownTheColumn)
{
    enum Chose { RIEN, BONUS, ETRE, BOMBE, CALCAIRE, BOITE };
    struct Cas {
        const char *nom;
        Chose chose;
        int explosion_y;
    };
    const Cas cas[] = {
        {"the border, after a row of empty cells", RIEN, 550},
        {"a bonus burns", BONUS, 250},
        {"a being is hurt", ETRE, 250},
        {"a ticking bomb is set off", BOMBE, 250},
        {"limestone is left whole", CALCAIRE, 250},
        {"a box is left shut", BOITE, 250},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        ASSERT_TRUE(attend(plus_rien_en_cours));
        stock2 = 1;
        const type_bombe *bombe = nullptr;
        {
            Verrou verrou;
            tab_jeu_initialise(0);
            SDL_UpperBlit(banc::fond, nullptr, banc::ecran, nullptr);
            for (type_etre *etre : {joueur, autre}) etre_initialise(etre, 0);
            if (c.chose == BONUS) met_obstacle(5, 6, OBSTACLE_ROQUETTE);
            if (c.chose == CALCAIRE) met_obstacle(5, 6, OBSTACLE_CALCAIRE);
            if (c.chose == BOITE) met_obstacle(5, 6, OBSTACLE_BOITE);
            if (c.chose == ETRE) etre_place(autre, 5, 6);
            if (c.chose == BOMBE) {
                // Laid by nobody standing anywhere, and slow: only being set off makes it
                // explode within a few seconds.
                sdl_rect_affecte(&personne.position, 255, 305, 40, 40);
                bombe_pose(&personne, 1, 500, &stock2, &personne);
                bombe = static_cast<const type_bombe *>(tab_jeu_case(5, 6).objet);
            }
        }
        stock = 1;
        tire(5, 3, BAS, 50, &stock);
        SDL_Rect explosion = {250, static_cast<Sint16>(c.explosion_y), 0, 0};
        const std::vector<bool> vues = guette({{image_roquette(BAS, 2), explosion}});
        EXPECT_TRUE(vues[0]) << "no explosion at y " << c.explosion_y;

        {
            Verrou verrou;
            EXPECT_EQ(stock, 1);
            EXPECT_EQ(autre->energie, c.chose == ETRE ? 85 : 100);
            switch (c.chose) {
            case BONUS:
                EXPECT_EQ(tab_jeu_case(5, 6).genre, CASE_VIDE);
                break;
            case CALCAIRE:
                EXPECT_EQ(genre_obstacle(5, 6), OBSTACLE_CALCAIRE);
                break;
            case BOITE:
                EXPECT_EQ(genre_obstacle(5, 6), OBSTACLE_BOITE);
                break;
            case BOMBE:
                EXPECT_GE(bombe->etape, 6);
                break;
            default:
                break;
            }
        }
        ASSERT_TRUE(attend(plus_rien_en_cours));
    }
}

// The flight's waits add up as they should: 45 steps from 50 ms down to 6 ms, then 5 ms.
TEST_F(Roquette, FlightAcrossTheBoardSpeedsUp)
{
    // Right from (1, 4) along a row without pillars: drawn from x 100 to x 775, 136 places,
    // stopped by the border at x 800.
    constexpr long attentes = 1260 + (136 - 45) * 5;
    stock = 1;
    {
        Verrou verrou;
        tab_jeu_initialise(1);
        SDL_UpperBlit(banc::fond, nullptr, banc::ecran, nullptr);
    }
    const auto debut = horloge::now();
    long explosion = -1;
    tire(1, 4, DROITE, 50, &stock);
    SDL_Surface *image = image_roquette(DROITE, 2);
    ASSERT_TRUE(attend([&] {
        Verrou verrou;
        if (explosion < 0 && banc::image_a(banc::ecran, image, 750, 200))
            explosion = static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                              horloge::now() - debut)
                                              .count());
        return roquette_en_vol() == 0;
    }));
    ASSERT_GE(explosion, 0) << "no explosion on the last cell before the border";
    EXPECT_GE(explosion, attentes);
    EXPECT_LE(explosion, attentes + 1500);
    EXPECT_EQ(lit(stock), 1);
}

// A taken neighbour: the rocket starts on the shooter's own cell and hits what is recorded there.
TEST_F(Roquette, OccupiedNeighbourHitsTheShooter)
{
    struct Cas {
        const char *nom;
        bool sur_sa_bombe;
        Sint32 energie_finale;  // 100 - 15 from the rocket, or 100 - 50 from his own bomb
    };
    const Cas cas[] = {{"the shooter himself", false, 85}, {"his own ticking bomb", true, 50}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        ASSERT_TRUE(attend(plus_rien_en_cours));
        const type_bombe *bombe = nullptr;
        {
            Verrou verrou;
            tab_jeu_initialise(0);
            SDL_UpperBlit(banc::fond, nullptr, banc::ecran, nullptr);
            etre_initialise(joueur, 0);
            etre_place(joueur, 5, 3);
            met_obstacle(5, 4, OBSTACLE_BOITE);
            if (c.sur_sa_bombe) {
                bombe_pose(joueur, 1, 300, &joueur->bombes.nombre, joueur);
                bombe = static_cast<const type_bombe *>(tab_jeu_case(5, 3).objet);
            }
        }
        // Once the bomb shows, its next picture comes too late to hide the rocket's explosion.
        if (c.sur_sa_bombe)
            ASSERT_TRUE(attend([&] {
                Verrou verrou;
                return banc::image_a(banc::fond, bombe->surfaces->images[0], 250, 150);
            }));
        const int tirs = son_demandes(SON_ROQ_TIR);
        const std::string trace = tire(5, 3, BAS, 50, &joueur->roquettes.nombre);
        EXPECT_EQ(trace, "Pos (5, 3) (5, 4)\nExplose dans le joueur !!\n");
        EXPECT_EQ(son_demandes(SON_ROQ_TIR), tirs);
        SDL_Rect sa_case = {250, 150, 0, 0};
        const std::vector<bool> vues = guette({{image_roquette(BAS, 2), sa_case}});
        EXPECT_TRUE(vues[0]) << "no explosion on the shooter's cell";
        {
            Verrou verrou;
            EXPECT_EQ(joueur->roquettes.nombre, 1);
            if (c.sur_sa_bombe) {
                EXPECT_GE(bombe->etape, 6);
            } else {
                // Left shut; the bomb's own flame would open it.
                EXPECT_EQ(genre_obstacle(5, 4), OBSTACLE_BOITE);
                EXPECT_EQ(joueur->energie, c.energie_finale);
            }
        }
        ASSERT_TRUE(attend(plus_rien_en_cours));
        EXPECT_EQ(lit(joueur->energie), c.energie_finale);
    }
}

// Fired in one round, flying in the next: it still flies and explodes, but hits nothing there
// and does not add to the new round's stock.
TEST_F(Roquette, RocketOfAnEarlierRoundTouchesNothingOfTheNewOne)
{
    const int explosions = son_demandes(SON_ROQ_EXPLOSE);
    {
        Verrou verrou;
        etre_place(joueur, 5, 3);
        tire(5, 3, BAS, 50, &joueur->roquettes.nombre);
        EXPECT_EQ(joueur->roquettes.nombre, 0);

        tab_jeu_initialise(0);
        for (type_etre *etre : {joueur, autre}) etre_initialise(etre, 0);
        etre_place(autre, 5, 7);
        met_obstacle(5, 6, OBSTACLE_BOMBE);
    }
    SDL_Rect avant_le_bonus = {250, 250, 0, 0};
    const std::vector<bool> vues = guette({{image_roquette(BAS, 2), avant_le_bonus}});
    EXPECT_TRUE(vues[0]) << "it no longer stops at what lies in its way";
    Verrou verrou;
    EXPECT_EQ(son_demandes(SON_ROQ_EXPLOSE), explosions + 1);
    EXPECT_EQ(genre_obstacle(5, 6), OBSTACLE_BOMBE);
    EXPECT_EQ(autre->energie, 100);
    EXPECT_EQ(joueur->roquettes.nombre, 1);
    EXPECT_TRUE(banc::zone_egale(banc::ecran, banc::fond, 250, 150, 50, 100));
}

}  // namespace
