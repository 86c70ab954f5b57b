// Monsters: the model, appearing, walking, timed and blocked turns, hurting and being hurt,
// dying, pausing, resuming and removal, and the run-state list growing past its first cells.
#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <set>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "arene_banc.h"
#include "gst_bombe.h"
#include "gst_caracteres.h"
#include "gst_configure.h"
#include "gst_etre.h"
#include "gst_monstre.h"
#include "gst_obstacle.h"
#include "gst_roquette.h"
#include "gst_sons.h"
#include "gst_tab_jeu.h"
#include "gst_visage.h"
#include "presentation_banc.h"

namespace {

// The energy in the configuration when the model is made; the defaults come back afterwards,
// so a model that read the setting again would show 100.
constexpr int ENERGIE_MODELE = 60;
constexpr int BLESSURE_MONSTRE = 20;

using banc::joueur;

bool attend(const std::function<bool()> &condition, int millisecondes = 10000)
{
    return banc::attend(condition, std::chrono::milliseconds(millisecondes));
}

void dort(int millisecondes)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(millisecondes));
}

// The being recorded in a cell, or null.
type_etre *etre_en(int x, int y)
{
    Verrou verrou;
    const type_case &c = tab_jeu_case(x, y);
    return c.genre == CASE_ETRE ? static_cast<type_etre *>(c.objet) : nullptr;
}

// Every field that one animation step changes: a walking step moves the picture on, a wait
// counts down, a turn changes the direction.
using Signature = std::tuple<int, int, int, int, int, int, int>;
Signature signature(const type_etre *etre)
{
    Verrou verrou;
    return {etre->position.x, etre->position.y, etre->direction, etre->animation, etre->image,
            etre->attente, etre->energie};
}

// Cells holding a being other than the test's player.
int cases_monstres()
{
    Verrou verrou;
    int n = 0;
    for (int x = 0; x < TAB_JEU_LARGEUR; ++x)
        for (int y = 0; y < TAB_JEU_HAUTEUR; ++y) {
            const type_case &c = tab_jeu_case(x, y);
            if (c.genre == CASE_ETRE && c.objet != joueur) ++n;
        }
    return n;
}

bool plateau_comme_fond()
{
    return banc::zone_egale(banc::ecran, banc::fond, 0, 0, 850, 650);
}

// What the monsters' move test saw: the direction of each call and its answer. Filled on the
// monster threads under the game lock, read by the test under it.
std::vector<std::pair<int, int>> essais;

int enregistre_essai(type_etre *etre)
{
    Verrou verrou;
    const int resultat = tab_jeu_deplacement_monstre(etre);
    essais.emplace_back(etre->direction, resultat);
    return resultat;
}

// Never blocked and never moving: the monster treads on its cell, so only the timed turns
// change its direction.
int sur_place(type_etre *etre)
{
    Verrou verrou;
    essais.emplace_back(etre->direction, 1);
    etre->position.x = etre->ancienne_position.x;
    etre->position.y = etre->ancienne_position.y;
    etre_calcule_case_x(etre);
    etre_calcule_case_y(etre);
    return 1;
}

std::vector<std::pair<int, int>> essais_vus()
{
    Verrou verrou;
    return essais;
}

// Runs of consecutive calls facing one direction: (direction, calls, answers of the run).
struct Course {
    int direction;
    std::vector<int> resultats;
};
std::vector<Course> courses(const std::vector<std::pair<int, int>> &vus)
{
    std::vector<Course> liste;
    for (const auto &[direction, resultat] : vus) {
        if (liste.empty() || liste.back().direction != direction) liste.push_back({direction, {}});
        liste.back().resultats.push_back(resultat);
    }
    return liste;
}

// A step that lasts until the test lets it go, as on a machine that stalls a monster's thread.
std::atomic<bool> pas_commence{false};
std::atomic<bool> pas_relache{false};
int pas_sans_fin(type_etre *)
{
    pas_commence = true;
    while (!pas_relache) attente(10);
    return 0;
}

class Monstre : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        banc::prepare([] {
            std::copy(std::begin(banc::rangee_joueur1), std::end(banc::rangee_joueur1),
                      banc::touches1);
            banc::arene_cree_joueurs(1);
            config.energie_monstres = ENERGIE_MODELE;
            monstre_cree(banc::ecran, banc::fond);
            banc::arene_cree_decor();
            roquette_cree(banc::ecran, banc::fond);
        });
    }

    void SetUp() override
    {
        ASSERT_NE(monstre_modele_acces(), nullptr);
        Verrou verrou;
        banc::arene_remet(1);
        type_etre *modele = monstre_modele_acces();
        modele->energie = ENERGIE_MODELE;
        modele->deplacement = tab_jeu_deplacement_monstre;
        essais.clear();
        // Off the board until a test puts him on it: the laying overwrote his cell.
        joueur->case_x = 0;
        joueur->case_y = 0;
    }

    void TearDown() override
    {
        monstre_tue_tous();
        EXPECT_EQ(monstre_nombre_actifs(), 0);
        EXPECT_EQ(cases_monstres(), 0);
    }
};

TEST_F(Monstre, ModelIsAWalkingMonsterWithTheEnergyReadAtStartUp)
{
    Verrou verrou;
    const type_etre *modele = monstre_modele_acces();
    EXPECT_EQ(config.energie_monstres, 100);
    EXPECT_EQ(modele->energie, ENERGIE_MODELE);
    EXPECT_EQ(modele->deplacement, &tab_jeu_deplacement_monstre);
    EXPECT_EQ(modele->arrete, 0);
    EXPECT_EQ(modele->son_mort, SON_MONSTRE_MORT);
    EXPECT_EQ(modele->son_plainte, SON_MONSTRE_PLAINTE);
    EXPECT_EQ(modele->touches, nullptr);
    EXPECT_EQ(modele->panneau[0].x, -1);
    EXPECT_EQ(modele->animation, MARCHE);
    EXPECT_EQ(modele->direction, BAS);
    EXPECT_EQ(modele->image, 0);
    EXPECT_EQ(modele->attente, 1);
}

TEST_F(Monstre, AppearsRecordedWithItsSoundAndIsNotDrawnYet)
{
    Verrou verrou;  // the thread cannot take its first step while this is held
    const int sons = son_demandes(SON_MONSTRE_APPARITION);
    config.energie_monstres = 180;  // read at start-up only
    monstre_apparait(5, 4, 150, 25);
    EXPECT_EQ(son_demandes(SON_MONSTRE_APPARITION), sons + 1);
    type_etre *etre = etre_en(5, 4);
    ASSERT_NE(etre, nullptr);
    EXPECT_NE(etre, monstre_modele_acces());
    EXPECT_EQ(etre->energie, ENERGIE_MODELE);
    EXPECT_EQ(etre->case_x, 5);
    EXPECT_EQ(etre->case_y, 4);
    EXPECT_EQ(etre->position.x, 250 + (50 - etre->position.w) / 2);
    EXPECT_EQ(etre->position.y, 200);
    EXPECT_EQ(etre->animations[MARCHE].images[BAS],
              monstre_modele_acces()->animations[MARCHE].images[BAS]);
    EXPECT_TRUE(plateau_comme_fond());
    EXPECT_EQ(monstre_nombre_actifs(), 1);
}

TEST_F(Monstre, CopyMadeAfterTheModelChangedCarriesTheChange)
{
    Verrou verrou;
    monstre_modele_acces()->energie = 33;
    monstre_apparait(5, 4, 150, 25);
    ASSERT_NE(etre_en(5, 4), nullptr);
    EXPECT_EQ(etre_en(5, 4)->energie, 33);
}

// Column 2 is free from row 1 to row 11 with pillars on the odd cells: the monster waits one
// step, walks down 10 pixels a step, and its first timed turn comes at its 25th step.
TEST_F(Monstre, WaitsOneStepWalksDownAndTurnsLeftAtItsTwentyFifthStep)
{
    monstre_apparait(2, 1, 30, 25);
    type_etre *etre = etre_en(2, 1);
    ASSERT_NE(etre, nullptr);
    const int x = std::get<0>(signature(etre));
    std::set<int> hauteurs;
    ASSERT_TRUE(attend([&] {
        const Signature s = signature(etre);
        hauteurs.insert(std::get<1>(s));
        EXPECT_EQ(std::get<0>(s), x);
        return std::get<2>(s) != BAS;
    }));
    const Signature s = signature(etre);
    EXPECT_EQ(std::get<2>(s), GAUCHE);
    // 23 walking steps: the first step is the wait, the 25th the turn.
    EXPECT_EQ(std::get<1>(s), 50 + 23 * 10);
    for (int y : hauteurs) EXPECT_EQ((y - 50) % 10, 0) << y;
    EXPECT_EQ(*hauteurs.rbegin(), 280);
}

// On (1, 2) a pillar stands below, the border to the left and a pillar above; only the right is
// free. Each refusal turns it a quarter, and each turn costs the next step.
TEST_F(Monstre, BlockedMonsterTurnsAQuarterAtATimeUntilItCanWalk)
{
    monstre_modele_acces()->deplacement = enregistre_essai;
    monstre_apparait(1, 2, 15, 1000);
    ASSERT_TRUE(attend([] {
        const auto c = courses(essais_vus());
        return c.size() >= 4 && c[3].resultats.size() >= 3;
    }));
    const auto c = courses(essais_vus());
    ASSERT_GE(c.size(), 4u);
    EXPECT_EQ(c[0].direction, BAS);
    EXPECT_EQ(c[0].resultats, (std::vector<int>{2, 0}));
    EXPECT_EQ(c[1].direction, GAUCHE);
    EXPECT_EQ(c[1].resultats, (std::vector<int>{0}));
    EXPECT_EQ(c[2].direction, HAUT);
    EXPECT_EQ(c[2].resultats, (std::vector<int>{0}));
    EXPECT_EQ(c[3].direction, DROITE);
    for (int r : c[3].resultats) EXPECT_NE(r, 0);
}

// The first timed turn after periode steps (the wait and the turn's own step included), each
// later one periode + [0, 10) steps after the previous, turning down, left, up, right, down.
TEST_F(Monstre, TimedTurnsComeAfterThePeriodPlusADrawBelowTen)
{
    constexpr int periode = 4;
    constexpr int tours = 120;
    monstre_modele_acces()->deplacement = sur_place;
    monstre_apparait(5, 4, 2, periode);
    ASSERT_TRUE(attend([] { return courses(essais_vus()).size() > tours; }, 60000));
    const auto c = courses(essais_vus());
    EXPECT_EQ(c[0].direction, BAS);
    EXPECT_EQ(c[0].resultats.size(), static_cast<size_t>(periode - 2));
    std::set<int> tirages;
    // The last run may still be going on.
    for (size_t i = 1; i + 1 < c.size(); ++i) {
        EXPECT_EQ(c[i].direction, (c[i - 1].direction + 1) % 4) << i;
        const int tirage = static_cast<int>(c[i].resultats.size()) - (periode - 1);
        EXPECT_GE(tirage, 0) << i;
        EXPECT_LT(tirage, 10) << i;
        tirages.insert(tirage);
    }
    // Over a hundred draws every value shows up (each is missed with odds below 1 in 30000).
    EXPECT_EQ(tirages.size(), 10u);
}

// A monster walking into a being hurts it by 20 with the rubbing sound, whether a player or
// another monster; the hurt being plays its own complaint.
TEST_F(Monstre, WalkingIntoABeingHurtsItByTwenty)
{
    struct Cas {
        const char *nom;
        bool joueur;
        int plainte;
    };
    for (const Cas &cas : {Cas{"player", true, SON_PLAINTE},
                           Cas{"monster", false, SON_MONSTRE_PLAINTE}}) {
        SCOPED_TRACE(cas.nom);
        type_etre *victime = nullptr;
        int avant = 0;
        {
            Verrou verrou;
            tab_jeu_initialise(1);
            // Column 2, one row below the monster: its leading point reaches the victim's cell
            // at its third step (the first is the wait, the second stays within its own cell).
            if (cas.joueur) {
                victime = joueur;
                etre_place(joueur, 2, 3);
            } else {
                victime = etre_duplique(monstre_modele_acces(), 2, 3);
            }
            avant = victime->energie;
        }
        const int frottes = son_demandes(SON_MONSTRE_FROTTE);
        const int plaintes = son_demandes(cas.plainte);
        monstre_apparait(2, 2, 20, 1000);
        ASSERT_TRUE(attend([&] { return std::get<6>(signature(victime)) != avant; }));
        {
            Verrou verrou;
            EXPECT_EQ(victime->energie, avant - BLESSURE_MONSTRE);
            EXPECT_EQ(victime->animation, BLESSURE);
            EXPECT_EQ(son_demandes(SON_MONSTRE_FROTTE), frottes + 1);
            EXPECT_EQ(son_demandes(cas.plainte), plaintes + 1);
            // The monster was refused and turned a quarter.
            type_etre *monstre = etre_en(2, 2);
            ASSERT_NE(monstre, nullptr);
            EXPECT_EQ(monstre->direction, GAUCHE);
        }
        monstre_tue_tous();
        Verrou verrou;
        if (!cas.joueur) {
            etre_efface(victime);
            etre_libere(victime);
        } else {
            tab_jeu_vide_case(2, 3);
        }
    }
}

TEST_F(Monstre, HurtMonsterWalksOnInTheNextDirection)
{
    type_etre *etre = nullptr;
    const int plaintes = son_demandes(SON_MONSTRE_PLAINTE);
    {
        Verrou verrou;
        monstre_apparait(2, 4, 20, 1000);
        etre = etre_en(2, 4);
        ASSERT_NE(etre, nullptr);
        EXPECT_EQ(tab_jeu_flamme(2, 4), 0);
        EXPECT_EQ(etre->energie, ENERGIE_MODELE - 25);
        EXPECT_EQ(etre->animation, BLESSURE);
    }
    EXPECT_EQ(son_demandes(SON_MONSTRE_PLAINTE), plaintes + 1);
    ASSERT_TRUE(attend([&] { return std::get<3>(signature(etre)) != BLESSURE; }));
    const Signature s = signature(etre);
    EXPECT_EQ(std::get<3>(s), MARCHE);
    EXPECT_EQ(std::get<2>(s), GAUCHE);
}

// Killed by flames: the death sound, the death animation, then the monster erases itself,
// empties its cell and its thread ends without being told.
TEST_F(Monstre, KilledMonsterLeavesTheBoardAndItsThreadEnds)
{
    const int morts = son_demandes(SON_MONSTRE_MORT);
    {
        Verrou verrou;
        monstre_apparait(2, 4, 20, 1000);
        type_etre *etre = etre_en(2, 4);
        ASSERT_NE(etre, nullptr);
        while (etre->energie > 0) tab_jeu_flamme(2, 4);
        EXPECT_EQ(etre->animation, MORT);
    }
    EXPECT_EQ(son_demandes(SON_MONSTRE_MORT), morts + 1);
    // It shows its death first: still on the board a few steps later.
    dort(100);
    EXPECT_EQ(monstre_nombre_actifs(), 1);
    ASSERT_TRUE(attend([] { return monstre_nombre_actifs() == 0; }));
    EXPECT_EQ(cases_monstres(), 0);
    EXPECT_TRUE(plateau_comme_fond());
}

// With no energy a monster leaves the first time it is refused: at (1, 2), the pillar below.
TEST_F(Monstre, MonsterWithoutEnergyLeavesAtItsFirstBlock)
{
    for (int energie : {0, -5}) {
        SCOPED_TRACE(energie);
        {
            Verrou verrou;
            tab_jeu_initialise(1);
            essais.clear();
            monstre_modele_acces()->energie = energie;
            monstre_modele_acces()->deplacement = enregistre_essai;
        }
        monstre_apparait(1, 2, 15, 1000);
        ASSERT_TRUE(attend([] { return monstre_nombre_actifs() == 0; }));
        EXPECT_EQ(essais_vus(), (std::vector<std::pair<int, int>>{{BAS, 2}, {BAS, 0}}));
        EXPECT_EQ(cases_monstres(), 0);
        EXPECT_TRUE(plateau_comme_fond());
    }
}

// Monsters apart from each other, so that none hurts another while the test watches.
const std::vector<std::pair<int, int>> cases_eloignees = {
    {2, 1}, {8, 1}, {14, 1}, {2, 6}, {8, 6}, {14, 6}, {4, 11}, {10, 11}, {12, 4}, {6, 8},
    {4, 4}, {10, 8}, {6, 2}, {12, 10}, {2, 10}, {14, 3}, {8, 10}, {10, 4}, {6, 5}, {12, 7}};

// Their energy is out of reach of any hurt, so that none dies and frees its being while the
// test still reads it.
std::vector<type_etre *> fait_apparaitre(size_t nombre, int delai)
{
    {
        Verrou verrou;
        monstre_modele_acces()->energie = 1000000;
    }
    std::vector<type_etre *> etres;
    for (size_t i = 0; i < nombre; ++i) {
        const auto [x, y] = cases_eloignees[i];
        Verrou verrou;
        monstre_apparait(x, y, delai, 25);
        etres.push_back(etre_en(x, y));
        EXPECT_NE(etres.back(), nullptr) << x << ", " << y;
    }
    return etres;
}

std::vector<Signature> signatures(const std::vector<type_etre *> &etres)
{
    std::vector<Signature> s;
    for (type_etre *e : etres) s.push_back(signature(e));
    return s;
}

// Waits until every monster has changed since the reference signatures.
bool tous_bougent(const std::vector<type_etre *> &etres, const std::vector<Signature> &reference)
{
    return attend([&] {
        const auto maintenant = signatures(etres);
        for (size_t i = 0; i < etres.size(); ++i)
            if (maintenant[i] == reference[i]) return false;
        return true;
    });
}

// Every monster is paused once monstre_suspend returns (its 300 ms are over) and stays so;
// after monstre_suspend(1) each one moves again.
void verifie_pause_et_reprise(const std::vector<type_etre *> &etres, int pause)
{
    ASSERT_TRUE(tous_bougent(etres, signatures(etres))) << "not every monster moves";
    monstre_suspend(pause);
    const auto figees = signatures(etres);
    dort(500);
    EXPECT_EQ(signatures(etres), figees) << "a monster moved while paused with " << pause;
    monstre_suspend(1);
    ASSERT_TRUE(tous_bougent(etres, figees)) << "not every monster moves again";
}

TEST_F(Monstre, PauseFreezesEveryMonsterWithinItsWaitAndResumeLetsThemGo)
{
    const auto etres = fait_apparaitre(5, 150);
    for (int pause : {0, 2, -1}) {
        SCOPED_TRACE(pause);
        verifie_pause_et_reprise(etres, pause);
    }
}

TEST_F(Monstre, RemovalLeavesNoMonsterOnTheBoardAndNoThreadRunning)
{
    fait_apparaitre(5, 150);
    dort(400);
    monstre_tue_tous();
    EXPECT_EQ(monstre_nombre_actifs(), 0);
    EXPECT_EQ(cases_monstres(), 0);
    EXPECT_TRUE(plateau_comme_fond());
}

TEST_F(Monstre, PausedMonstersAreRemovedToo)
{
    const auto etres = fait_apparaitre(5, 150);
    dort(300);
    monstre_suspend(0);
    monstre_tue_tous();
    EXPECT_EQ(monstre_nombre_actifs(), 0);
    EXPECT_EQ(cases_monstres(), 0);
    EXPECT_TRUE(plateau_comme_fond());
    // The new list serves the next round.
    fait_apparaitre(2, 20);
    EXPECT_EQ(monstre_nombre_actifs(), 2);
    EXPECT_EQ(cases_monstres(), 2);
}

// More monsters than the list's first eight cells, and than sixteen: the early monsters' cells
// must still be the ones the list writes.
TEST_F(Monstre, ListGrowsPastEightAndEveryMonsterStillObeys)
{
    const auto etres = fait_apparaitre(cases_eloignees.size(), 60);
    EXPECT_EQ(monstre_nombre_actifs(), static_cast<int>(cases_eloignees.size()));
    verifie_pause_et_reprise(etres, 0);
    monstre_tue_tous();
    EXPECT_EQ(monstre_nombre_actifs(), 0);
    EXPECT_EQ(cases_monstres(), 0);
}

// A monster stalled in the middle of a step outlasts the removal's waits: the removal gives up
// after a while, the monster still leaves once its step ends, and its old list is not released
// under it (the address sanitizer build would see that).
TEST_F(Monstre, MonsterStalledMidStepLeavesAfterTheRemovalGaveUp)
{
    pas_commence = false;
    pas_relache = false;
    monstre_modele_acces()->deplacement = pas_sans_fin;
    monstre_apparait(2, 2, 10, 1000);
    ASSERT_TRUE(attend([] { return pas_commence.load(); }));
    monstre_tue_tous();
    EXPECT_EQ(monstre_nombre_actifs(), 1);
    // A monster of the next list meanwhile, away from the stalled one.
    monstre_modele_acces()->deplacement = tab_jeu_deplacement_monstre;
    monstre_apparait(14, 6, 20, 25);
    EXPECT_NE(etre_en(14, 6), nullptr);
    pas_relache = true;
    ASSERT_TRUE(attend([] { return monstre_nombre_actifs() == 1; }));
    EXPECT_EQ(etre_en(2, 2), nullptr);
    EXPECT_EQ(cases_monstres(), 1);
}

}  // namespace
