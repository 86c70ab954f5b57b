// The round rule and the round start, with the whole game started on SDL's dummy drivers and
// the players' energy, stillness, score and lives set by hand. The boxes are answered by a
// watcher thread once their texts show on the screen.
#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <string>
#include <vector>

#include "coquille_ecran.h"
#include "dynoclast.h"
#include "gst_configure.h"
#include "gst_divers.h"
#include "gst_etre.h"

namespace {

using coquille::Etape;
using coquille::Observateur;
using coquille::Texte;

type_etre **joueurs = nullptr;

class Jeu : public ::testing::Environment {
public:
    void SetUp() override
    {
        joueurs = dynoclast_demarre();
        ASSERT_NE(joueurs, nullptr);
    }
};

const auto *const environnement = ::testing::AddGlobalTestEnvironment(new Jeu);

Texte ligne(int k, const char *texte)
{
    return {coquille::centre(texte), coquille::ligne_y(k), texte};
}

// The wait after a death shows nothing: any key ends it.
const Etape attente_apres_mort = {{}, {SDLK_SPACE}};

Etape boite_points(const char *mort, const char *seconde)
{
    return {{ligne(0, "Very  nice  news :"), ligne(2, mort), ligne(3, seconde)}, {SDLK_SPACE}};
}

Etape boite_gagnant(const char *gagnant)
{
    return {{ligne(0, "The winner is :"), ligne(2, gagnant), ligne(3, "congratulations")},
            {SDLK_SPACE}};
}

struct Joueur {
    Sint32 energie;
    Sint32 arrete;
    Sint32 score;
    Sint32 vies;
};

struct Cas {
    const char *nom;
    Joueur avant[2];
    std::vector<Etape> boites;
    int resultat;
    Sint32 scores[2];
    Sint32 vies[2];
};

void PrintTo(const Cas &cas, std::ostream *sortie)
{
    *sortie << cas.nom;
}

class RegleDeManche : public ::testing::TestWithParam<Cas> {
protected:
    void SetUp() override
    {
        config_defauts();
        config.nombre_monstres = 0;
        config.energie_joueurs = 80;
        coquille::vide_evenements();
        manche_commence(joueurs, 0);
    }

    void TearDown() override
    {
        coquille::vide_evenements();
        config_defauts();
    }
};

TEST_P(RegleDeManche, PointsLivesAndWinner)
{
    const Cas &cas = GetParam();
    {
        Verrou verrou;
        for (int i = 0; i < 2; ++i) {
            joueurs[i]->energie = cas.avant[i].energie;
            joueurs[i]->arrete = cas.avant[i].arrete;
            joueurs[i]->score = cas.avant[i].score;
            joueurs[i]->vies = cas.avant[i].vies;
            // Held on the real keyboard as far as the players know.
            for (int t = 0; t < 4; ++t) joueurs[i]->etat_touches[t] = SDL_KEYDOWN;
        }
    }
    Observateur observateur(ecran, cas.boites);
    const int resultat = manche_verifie_morts(joueurs);
    observateur.arrete();
    EXPECT_TRUE(observateur.manques().empty()) << ::testing::PrintToString(observateur.manques());
    EXPECT_EQ(resultat, cas.resultat);

    Verrou verrou;
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(joueurs[i]->score, cas.scores[i]) << "player " << i;
        EXPECT_EQ(joueurs[i]->vies, cas.vies[i]) << "player " << i;
        if (!cas.boites.empty()) {
            // A closed box and a new round both take the keys from the real keyboard, on which
            // nothing is held.
            for (int t = 0; t < 4; ++t)
                EXPECT_EQ(joueurs[i]->etat_touches[t], SDL_KEYUP) << "player " << i << " key " << t;
        }
        if (cas.resultat == 1 && !cas.boites.empty())
            EXPECT_EQ(joueurs[i]->energie, 80) << "player " << i << " in the next round";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Morts, RegleDeManche,
    ::testing::Values(
        Cas{"nobody_dead", {{80, 1, 10, 3}, {80, 1, 20, 3}}, {}, 1, {10, 20}, {3, 3}},
        // Out of energy but still walking (a key held): the rule waits until he stands.
        Cas{"dead_but_walking", {{-25, 0, 10, 3}, {80, 1, 20, 3}}, {}, 1, {10, 20}, {3, 3}},
        Cas{"player_one_dead",
            {{0, 1, 10, 2}, {40, 0, 20, 2}},
            {attente_apres_mort, boite_points("Player I  is  dead", "Player II  has 500 points  more")},
            1,
            {10, 520},
            {1, 2}},
        // Player II stands dead while player I, out of energy too, still moves: both score.
        Cas{"both_out_player_two_stands",
            {{-10, 0, 0, 2}, {-25, 1, 0, 2}},
            {attente_apres_mort, boite_points("Player II  is  dead", "as  the  Player I")},
            1,
            {500, 500},
            {2, 1}},
        // Both standing dead: player I is looked at first.
        Cas{"both_standing_player_one_first",
            {{0, 1, 0, 1}, {0, 1, 0, 1}},
            {attente_apres_mort, boite_points("Player I  is  dead", "as  the  Player II")},
            1,
            {500, 500},
            {0, 1}},
        Cas{"last_life_lost",
            {{0, 1, 300, 0}, {60, 1, 100, 4}},
            {attente_apres_mort, boite_points("Player I  is  dead", "Player II  has 500 points  more"),
             boite_gagnant("* Player II *")},
            0,
            {300, 600},
            {-1, 4}},
        // The dead player had no life left, the other one life: he loses it and wins.
        Cas{"both_out_other_has_a_life",
            {{0, 1, 900, 0}, {-5, 0, 0, 1}},
            {attente_apres_mort, boite_points("Player I  is  dead", "as  the  Player II"),
             boite_gagnant("* Player II *")},
            0,
            {1400, 500},
            {-1, 0}},
        Cas{"both_out_no_life_higher_score",
            {{0, 1, 100, 0}, {-5, 0, 200, 0}},
            {attente_apres_mort, boite_points("Player I  is  dead", "as  the  Player II"),
             boite_gagnant("* Player II *")},
            0,
            {600, 700},
            {-1, -1}},
        Cas{"both_out_no_life_equal_scores",
            {{-5, 0, 300, 0}, {0, 1, 300, 0}},
            {attente_apres_mort, boite_points("Player II  is  dead", "as  the  Player I"),
             boite_gagnant("* Player I *")},
            0,
            {800, 800},
            {-1, -1}}),
    [](const ::testing::TestParamInfo<Cas> &info) { return std::string(info.param.nom); });

// A new round puts the players back on their start cells with the configured energy, keeps or
// resets scores and lives, and drops key states that the players never saw released.
TEST(DebutDeManche, ReadiesBothPlayers)
{
    config_defauts();
    config.nombre_monstres = 0;
    config.nombre_vies = 7;
    config.energie_joueurs = 150;
    struct Cas {
        int garder;
        Sint32 score_attendu;
        Sint32 vies_attendues;
    };
    for (const Cas &cas : {Cas{1, 1234, 2}, Cas{0, 0, 7}}) {
        {
            Verrou verrou;
            for (int i = 0; i < 2; ++i) {
                joueurs[i]->energie = -40;
                joueurs[i]->score = 1234;
                joueurs[i]->vies = 2;
                for (int t = 0; t < 4; ++t) joueurs[i]->etat_touches[t] = SDL_KEYDOWN;
            }
        }
        manche_commence(joueurs, cas.garder);
        Verrou verrou;
        const int cases[2][2] = {{1, 2}, {15, 10}};
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(joueurs[i]->case_x, cases[i][0]) << "player " << i;
            EXPECT_EQ(joueurs[i]->case_y, cases[i][1]) << "player " << i;
            EXPECT_EQ(joueurs[i]->energie, 150) << "player " << i;
            EXPECT_EQ(joueurs[i]->score, cas.score_attendu) << "player " << i;
            EXPECT_EQ(joueurs[i]->vies, cas.vies_attendues) << "player " << i;
            for (int t = 0; t < 4; ++t)
                EXPECT_EQ(joueurs[i]->etat_touches[t], SDL_KEYUP) << "player " << i << " key " << t;
        }
    }
    config_defauts();
}

// ---------------------------------------------------------------------------------------------
// The main and pause menu, and the help pages.

std::vector<Texte> menu_du_jeu()
{
    std::vector<Texte> textes = {{230, 189, " Make  your  choice  :"}};
    int y = 228;
    for (const char *choix : {"new game", "configure", "help", "exit game"}) {
        textes.push_back({280, y, choix});
        y += 29;
    }
    return textes;
}

std::vector<Texte> page(std::initializer_list<const char *> lignes)
{
    std::vector<Texte> textes;
    int k = 0;
    // A blank line draws nothing to look for; it still takes its place.
    for (const char *texte : lignes) {
        if (std::string(texte) != " ") textes.push_back(ligne(k, texte));
        ++k;
    }
    return textes;
}

TEST(Menu, HelpShowsItsThreePagesThenTheMenuAgain)
{
    coquille::vide_evenements();
    const std::vector<Etape> etapes = {
        {menu_du_jeu(), {SDLK_DOWN, SDLK_DOWN, SDLK_RETURN}},
        {page({"This  is  a  deathmatch  game", "The  player  who  has  no",
               "more  life  is  the  loser", " ", "I hope it will not be you !"}),
         {SDLK_SPACE}},
        {page({"Credits :", "Dynoclast  team  2026", "Written  in  C++  on  SDL", " ",
               "Every  picture  and  sound", "is  made  by  the  game's", "own  generator",
               "Read  its  source  to  know  more"}),
         {SDLK_SPACE}},
        // Player II's default keys as the key table gives them: keypad Enter drops a bomb,
        // keypad 0 fires.
        {page({"The  default  keys  are :", "down left up right drop fire",
               "PI : s  q  z  d  tab  left-ctrl  ", "PII : ,kpepad, 2  4  8  6  enter  0", " ",
               "Have a good play"}),
         {SDLK_SPACE},
         {ligne(3, "PII : ,kpepad, 2  4  8  6  0  enter")}},
        {menu_du_jeu(), {SDLK_RETURN}},
    };
    Observateur observateur(ecran, etapes);
    EXPECT_EQ(menu_principal(1), 1);
    observateur.arrete();
    EXPECT_TRUE(observateur.manques().empty()) << ::testing::PrintToString(observateur.manques());
    EXPECT_EQ(coquille::vide_evenements(), 0);
}

TEST(Menu, EscapeLeavesThePauseMenuAndConfigureComesBack)
{
    coquille::vide_evenements();
    config_defauts();
    // configure > Misc > Sound volume 40, back out, then Escape resumes the round.
    coquille::pousse_touches({SDLK_DOWN, SDLK_RETURN, SDLK_DOWN, SDLK_DOWN, SDLK_RETURN,
                              SDLK_DOWN, SDLK_RETURN, SDLK_4, SDLK_0, SDLK_RETURN, SDLK_ESCAPE,
                              SDLK_ESCAPE, SDLK_ESCAPE});
    EXPECT_EQ(menu_principal(1), 0);
    EXPECT_EQ(config.volume_son, 40);
    EXPECT_EQ(coquille::vide_evenements(), 0);
    config_defauts();
}

}  // namespace
