// The board: laying, cells, drawing, the round layout, flames, hits and the move tests.
#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

#include "gst_bombe.h"
#include "gst_caracteres.h"
#include "gst_configure.h"
#include "gst_divers.h"
#include "gst_etre.h"
#include "gst_monstre.h"
#include "gst_obstacle.h"
#include "gst_roquette.h"
#include "gst_sons.h"
#include "gst_tab_jeu.h"
#include "gst_visage.h"
#include "presentation_banc.h"

namespace {

// Drives the board through its own calls and checks the results in its cells, its counters, the
// random draws it makes and the pixels of the screen. The suite set-up builds the surfaces, the
// pictures, the sounds and one real being, which the tests share; each test then starts from a
// fixed seed and a board laid without pillars. Helpers put an obstacle, a bomb or the being into a
// cell, and the flame, walker and rocket tests act on that cell. Obstacles laid this way pass to
// the board, while bombs and hand-built walkers stay with the test.
constexpr int L = TAB_JEU_LARGEUR;
constexpr int H = TAB_JEU_HAUTEUR;
// A pillar stands where x % 2 and y % 2 both equal the setting, and neither remainder can be 2.
constexpr int SANS_PILIER = 2;  // a pillar setting that lays none
// 17 columns and 13 rows of 50 pixels; the panel begins at x 850.
const SDL_Rect ZONE_JEU = {0, 0, 850, 650};
const type_position PANNEAU[3] = {{870, 175}, {870, 217}, {870, 259}};

SDL_Surface *ecran = nullptr;
SDL_Surface *fond = nullptr;
type_obstacle_surfaces *obstacles = nullptr;
type_etre *joueur = nullptr;             // a real being, for what etre_blesse does
const void *avant_premiere_pose = nullptr;  // what cell (1, 2) held before the first laying

struct Liberateur {
    void operator()(void *p) const { free(p); }
};
template <typename T>
using Record = std::unique_ptr<T, Liberateur>;

// calloc runs no constructor and Liberateur's free no destructor, so T must be a plain record for
// which all-zero bytes are a valid start. A field the test does not set reads as zero or null.
template <typename T>
Record<T> record()
{
    return Record<T>(static_cast<T *>(calloc(1, sizeof(T))));
}

// The pixels of a rectangle, row by row, to compare pictures taken at different times.
std::vector<Uint32> zone(SDL_Surface *s, const SDL_Rect &r)
{
    // The lock is held for the whole rectangle, so that a thread drawing under the same lock
    // cannot change it halfway through the reading.
    Verrou verrou;
    std::vector<Uint32> pixels;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) pixels.push_back(banc::pixel(s, x, y));
    return pixels;
}

SDL_Rect rect_case(int x, int y)
{
    return {static_cast<Sint16>(x * 50), static_cast<Sint16>(y * 50), 50, 50};
}

const type_obstacle *obstacle(int x, int y)
{
    // The kind is tested before the cast: objet is untyped, and it keeps its old pointer after the
    // cell is emptied, so a non-null pointer alone proves nothing.
    const type_case &c = tab_jeu_case(x, y);
    return c.genre == CASE_OBSTACLE ? static_cast<const type_obstacle *>(c.objet) : nullptr;
}

// -1 when the cell holds no obstacle.
int genre_obstacle(int x, int y)
{
    const type_obstacle *o = obstacle(x, y);
    return o != nullptr ? o->genre : -1;
}

int compte_obstacles(int genre)
{
    // The comparison adds 0 or 1 for each cell. Passing -1 would count the cells that hold no
    // obstacle.
    int n = 0;
    for (int x = 0; x < L; ++x)
        for (int y = 0; y < H; ++y) n += genre_obstacle(x, y) == genre;
    return n;
}

int compte_cases(int genre)
{
    int n = 0;
    for (int x = 0; x < L; ++x)
        for (int y = 0; y < H; ++y) n += tab_jeu_case(x, y).genre == genre;
    return n;
}

// Two blocks of 2 x 2 cells, around the start cells (1, 2) and (15, 10). The answer is 0 or 1.
int dans_zone_depart(int x, int y)
{
    return ((x == 1 || x == 2) && (y == 2 || y == 3)) ||
           ((x == 14 || x == 15) && (y == 9 || y == 10));
}

int cases_libres_hors_zones()
{
    // After a laying with setting 1 this gives 111: 117 empty cells less 6, because (1, 3) and
    // (15, 9) are pillars and the start zones hold only 6 empty cells. With setting 0 it gives 130
    // - 6 = 124.
    int n = 0;
    for (int x = 0; x < L; ++x)
        for (int y = 0; y < H; ++y) n += tab_jeu_case_vide(x, y) && !dans_zone_depart(x, y);
    return n;
}

// The board takes it over: the next laying releases it.
type_obstacle *pose_obstacle(int x, int y, int genre)
{
    type_obstacle *o = obstacle_alloue(obstacles, genre, x * 50, y * 50);
    tab_jeu_affecte(x, y, o, CASE_OBSTACLE);
    return o;
}

// Empties a cell between the cases of a table, releasing an obstacle still standing there.
void debarrasse(int x, int y)
{
    // Emptying a cell changes its kind but frees nothing, so the obstacle is freed first, while
    // the kind still tells what the pointer is. Beings and bombs are left alone, as the board does
    // not own them.
    if (tab_jeu_case_contient(x, y, CASE_OBSTACLE)) free(tab_jeu_case(x, y).objet);
    tab_jeu_vide_case(x, y);
}

// The board records the bare pointer, so the caller must keep the returned Record until the cell
// is emptied or the board laid again.
Record<type_bombe> pose_bombe(int x, int y, int etape)
{
    Record<type_bombe> bombe = record<type_bombe>();
    sdl_rect_affecte(&bombe->position, static_cast<Sint16>(x * 50), static_cast<Sint16>(y * 50),
                     50, 50);
    bombe->etape = etape;
    tab_jeu_affecte(x, y, bombe.get(), CASE_BOMBE);
    return bombe;
}

// The real being, fresh, with this energy, recorded in cell (x, y).
void pose_joueur(int x, int y, int energie)
{
    // The energy is set after the reset, which would overwrite it. There is a single real being,
    // so use one cell at a time and empty it before choosing another.
    etre_initialise(joueur, 0);
    joueur->energie = energie;
    tab_jeu_affecte(x, y, joueur, CASE_ETRE);
}

// A walker built by hand: the move tests read only its rectangles and direction and change its
// stocks. It stood at (x * 50 + 5, y * 50 + 5) and has made a step of pas pixels.
Record<type_etre> marcheur(int x, int y, int direction, int pas = 10)
{
    Record<type_etre> etre = record<type_etre>();
    sdl_rect_affecte(&etre->ancienne_position, static_cast<Sint16>(x * 50 + 5),
                     static_cast<Sint16>(y * 50 + 5), 40, 40);
    etre->position = etre->ancienne_position;
    // Indexed by direction: 0 is down, 1 left, 2 up, 3 right. BAS, GAUCHE, HAUT and DROITE must
    // keep this order.
    const int dx[4] = {0, -1, 0, 1};
    const int dy[4] = {1, 0, -1, 0};
    // The default 10 pixels are enough to bring the leading edge into the next cell. From x = 7
    // the walker stands at 355; going right its far edge reaches 355 + 10 + 39 = 404, in column 8,
    // and going left its origin reaches 345, in column 6.
    etre->position.x = static_cast<Sint16>(etre->position.x + dx[direction] * pas);
    etre->position.y = static_cast<Sint16>(etre->position.y + dy[direction] * pas);
    etre->direction = direction;
    etre->bombes = {1, 1, 350};
    etre->roquettes = {1, 0, 0};
    etre->energie = 100;
    memcpy(etre->panneau, PANNEAU, sizeof etre->panneau);
    return etre;
}

// The neighbour of (x, y) in a direction.
void voisin(int x, int y, int direction, int *vx, int *vy)
{
    const int dx[4] = {0, -1, 0, 1};
    const int dy[4] = {1, 0, -1, 0};
    *vx = x + dx[direction];
    *vy = y + dy[direction];
}

class TabJeu : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // tab_jeu_cree is called twice: first without pictures, so that there are cells for the
        // being to be recorded in, then with the pictures once obstacle_cree has made them.
        banc::prepare([] {
            ecran = banc::ecran;
            fond = banc::fond;
            // What start-up builds before the board is first laid.
            tab_jeu_cree(nullptr);
            monstre_cree(ecran, fond);
            joueur = etre_cree_joueur(ecran, fond, config_touches_joueurs[0], "player/play", 1,
                                      2, PANNEAU);
            // Read now because a laying empties this cell;
            // FirstLayingOverwritesTheBeingPlacedBeforeIt looks at the saved pointer later.
            const type_case &depart = tab_jeu_case(1, 2);
            avant_premiere_pose = depart.genre == CASE_ETRE ? depart.objet : nullptr;
            son_cree(128);
            car_cree(ecran, fond);
            visage_cree(900, 300, ecran);
            obstacles = obstacle_cree(ecran, fond);
            tab_jeu_cree(obstacles);
        });
    }
    static void TearDownTestSuite() { SDL_Quit(); }

    void SetUp() override
    {
        // The fixed seed makes the border and the later draws the same on each run. The laying
        // drops whatever the previous test left in the cells.
        srand(1);
        tab_jeu_initialise(SANS_PILIER);
    }
};

// ---------------------------------------------------------------------------------------------
// Laying and cells

TEST_F(TabJeu, LayingByPillarSetting)
{
    struct Cas {
        int pilier;
        int piliers;
        int vides;
    };
    // The board has 15 x 11 = 165 inner cells. Setting 1 puts pillars on 8 odd columns and 6 odd
    // rows, 48 in all, leaving 117; setting 0 uses 7 even columns and 5 even rows, 35 in all,
    // leaving 130. Settings 2 and -1 match no remainder, so all 165 stay empty.
    for (const Cas &cas : {Cas{1, 48, 117}, Cas{0, 35, 130}, Cas{2, 0, 165}, Cas{-1, 0, 165}}) {
        SCOPED_TRACE(cas.pilier);
        for (unsigned graine : {1u, 2u, 99u}) {
            // The 56 border draws, replayed in the visiting order.
            srand(graine);
            std::vector<int> tirages;
            for (int i = 0; i < 56; ++i) tirages.push_back(hasard(3));
            // The number that follows the 56 draws. The laying restarts from the same seed, so
            // finding this number next shows that it drew neither more nor less.
            const int suivant = rand();

            srand(graine);
            tab_jeu_initialise(cas.pilier);
            EXPECT_EQ(rand(), suivant) << "a laying makes exactly 56 draws";
            EXPECT_EQ(tab_jeu_etat()->pilier, cas.pilier);

            // Advances on border cells only. The loops go column by column, the order in which the
            // laying must draw; swapping them would pair the draws with the wrong cells.
            size_t tirage = 0;
            int bordure = 0;
            for (int x = 0; x < L; ++x)
                for (int y = 0; y < H; ++y) {
                    const int genre = genre_obstacle(x, y);
                    if (x == 0 || x == L - 1 || y == 0 || y == H - 1) {
                        ++bordure;
                        ASSERT_LT(tirage, tirages.size());
                        EXPECT_EQ(genre, tirages[tirage++] == 0 ? OBSTACLE_PIERRE : OBSTACLE_METAL)
                            << x << ", " << y;
                        continue;
                    }
                    const bool pilier = x % 2 == cas.pilier && y % 2 == cas.pilier;
                    EXPECT_EQ(genre, pilier ? OBSTACLE_BRIQUE : -1) << x << ", " << y;
                    if (!pilier) EXPECT_EQ(tab_jeu_case(x, y).objet, nullptr);
                    const type_obstacle *o = obstacle(x, y);
                    if (o != nullptr) {
                        EXPECT_EQ(o->position.x, x * 50);
                        EXPECT_EQ(o->position.y, y * 50);
                    }
                }
            EXPECT_EQ(bordure, 56);
            EXPECT_EQ(compte_obstacles(OBSTACLE_PIERRE) + compte_obstacles(OBSTACLE_METAL), 56);
            EXPECT_EQ(compte_obstacles(OBSTACLE_BRIQUE), cas.piliers);
            EXPECT_EQ(compte_cases(CASE_VIDE), cas.vides);
            EXPECT_TRUE(tab_jeu_case_vide(1, 2));
            EXPECT_TRUE(tab_jeu_case_vide(15, 10));
        }
    }
}

TEST_F(TabJeu, FirstLayingOverwritesTheBeingPlacedBeforeIt)
{
    EXPECT_EQ(avant_premiere_pose, joueur);
    EXPECT_TRUE(tab_jeu_case_vide(1, 2));
}

TEST_F(TabJeu, EveryLayingCountsAndReplacesBeingsBombsAndTheWholeLayout)
{
    // Run under AddressSanitizer, a layout left behind shows as a leak.
    for (int manche = 0; manche < 30; ++manche) {
        const unsigned avant = tab_jeu_manche();
        // On start cells, which no laying fills.
        pose_joueur(1, 2, 100);
        // The Record frees this bomb at the end of the turn, so the laying may only forget it;
        // freeing it there would release it twice.
        Record<type_bombe> bombe = pose_bombe(15, 10, 2);
        tab_jeu_place_boites(65, 25);
        // Open some boxes: some into bonuses that stay, some gone.
        for (int x = 1; x < L - 1; x += 2)
            for (int y = 1; y < H - 1; ++y) tab_jeu_flamme(x, y);
        // The pillar setting runs through 0, 1 and 2, so one layout is replaced by a different one
        // from turn to turn.
        tab_jeu_initialise(manche % 3);
        EXPECT_EQ(tab_jeu_manche(), avant + 1);
        EXPECT_EQ(tab_jeu_etat()->contenus_boites, nullptr);
        EXPECT_EQ(tab_jeu_etat()->nb_boites, 0);
        EXPECT_EQ(compte_cases(CASE_ETRE), 0);
        EXPECT_EQ(compte_cases(CASE_BOMBE), 0);
        EXPECT_EQ(compte_obstacles(OBSTACLE_BOITE) + compte_obstacles(OBSTACLE_CALCAIRE), 0);
    }
    const unsigned avant = tab_jeu_manche();
    tab_jeu_place_boites(65, 25);
    tab_jeu_affiche_obstacles(0);
    EXPECT_EQ(tab_jeu_manche(), avant) << "only a laying counts";
}

TEST_F(TabJeu, CellOperations)
{
    type_etre *etre = joueur;
    tab_jeu_affecte(4, 6, etre, CASE_ETRE);
    EXPECT_FALSE(tab_jeu_case_vide(4, 6));
    EXPECT_TRUE(tab_jeu_case_contient(4, 6, CASE_ETRE));
    EXPECT_FALSE(tab_jeu_case_contient(4, 6, CASE_BOMBE));

    tab_jeu_vide_case(4, 6);
    EXPECT_TRUE(tab_jeu_case_vide(4, 6));
    EXPECT_FALSE(tab_jeu_case_contient(4, 6, CASE_ETRE));
    // This is why code that reads a cell has to look at its kind before it uses the pointer.
    EXPECT_EQ(tab_jeu_case(4, 6).objet, etre) << "emptying leaves the pointer";

    // By the rectangle's origin, each coordinate divided by 50 and rounded down.
    Record<type_bombe> bombe = record<type_bombe>();
    // The last pixel of a cell: 149 / 50 is 2 and 199 / 50 is 3. Rounding to the nearest cell
    // would give (3, 4).
    sdl_rect_affecte(&bombe->position, 149, 199, 50, 50);
    tab_jeu_affecte_position(bombe.get(), CASE_BOMBE);
    EXPECT_TRUE(tab_jeu_case_contient(2, 3, CASE_BOMBE));
    EXPECT_EQ(tab_jeu_case(2, 3).objet, bombe.get());
    // The first pixel of the same cell. The cell to empty is worked out from the bomb's rectangle,
    // so any origin inside it will do.
    sdl_rect_affecte(&bombe->position, 100, 150, 50, 50);
    tab_jeu_vide_case_bombe(bombe.get());
    EXPECT_TRUE(tab_jeu_case_vide(2, 3));
}

// ---------------------------------------------------------------------------------------------
// Drawing

TEST_F(TabJeu, RestoringCopiesTheBoardAreaOfFondAndLeavesThePanel)
{
    // A colour filling the whole screen shows both errors: board pixels that were not restored and
    // panel pixels that were.
    SDL_FillRect(ecran, nullptr, SDL_MapRGB(ecran->format, 255, 0, 255));
    const SDL_Rect panneau = {850, 0, 150, 650};
    const std::vector<Uint32> panneau_avant = zone(ecran, panneau);
    tab_jeu_restaure_fond();
    EXPECT_EQ(zone(ecran, ZONE_JEU), zone(fond, ZONE_JEU));
    EXPECT_EQ(zone(ecran, panneau), panneau_avant);
}

TEST_F(TabJeu, PlainDrawingAfterALayingShowsTheBorderAndPillarsOnly)
{
    tab_jeu_initialise(1);
    tab_jeu_restaure_fond();
    tab_jeu_affiche_obstacles(0);
    for (int x = 0; x < L; ++x)
        for (int y = 0; y < H; ++y) {
            // A cell counts as drawn as soon as one of its pixels differs from the floor, so this
            // also catches a picture that spills into an empty neighbour.
            const bool dessine = zone(ecran, rect_case(x, y)) != zone(fond, rect_case(x, y));
            EXPECT_EQ(dessine, !tab_jeu_case_vide(x, y)) << x << ", " << y;
        }
}

TEST_F(TabJeu, RedrawShowsTheSamePictureAsTheFirstDrawing)
{
    tab_jeu_initialise(1);
    tab_jeu_restaure_fond();
    tab_jeu_affiche_obstacles(0);
    const std::vector<Uint32> une_fois = zone(ecran, ZONE_JEU);
    // Each obstacle must have its floor put back before it is drawn again, or the metal would
    // blend with its own earlier picture.
    tab_jeu_affiche_obstacles(0);
    EXPECT_EQ(zone(ecran, ZONE_JEU), une_fois) << "the translucent border grew denser";

    tab_jeu_place_boites(65, 25);
    tab_jeu_affiche_obstacles(1);
    // The screen after the fade-in is the reference for two plain drawings, one over the existing
    // picture and one over the bare floor. Both must match it pixel for pixel, so the fade may
    // leave no trace of its passes.
    const std::vector<Uint32> apres_fondu = zone(ecran, ZONE_JEU);
    tab_jeu_affiche_obstacles(0);
    EXPECT_EQ(zone(ecran, ZONE_JEU), apres_fondu);

    // A fade-in ends as a plain drawing of the same board over the bare floor.
    tab_jeu_restaure_fond();
    tab_jeu_affiche_obstacles(0);
    EXPECT_EQ(zone(ecran, ZONE_JEU), apres_fondu);

    // The pictures that faded in keep the last pass's alpha; metal keeps its own.
    for (int genre : {OBSTACLE_BOITE, OBSTACLE_CALCAIRE}) {
        SDL_Surface *image = obstacles->images[genre];
        EXPECT_NE(image->flags & SDL_SRCALPHA, 0u);
        EXPECT_EQ(image->format->alpha, 240);
    }
    EXPECT_EQ(obstacles->images[OBSTACLE_METAL]->format->alpha, 75);
    EXPECT_EQ(obstacles->images[OBSTACLE_BRIQUE]->flags & SDL_SRCALPHA, 0u);
}

// ---------------------------------------------------------------------------------------------
// Round layout

TEST_F(TabJeu, BoxesBonusesAndBlocksBySettings)
{
    struct Cas {
        int pourcentage_cases;
        int pourcentage_bonus;
        int pilier;
        int boites;
        int bonus;
        int calcaires;
    };
    // The box counts are 117 times the percentage over 100, rounded down, whatever the pillars: 65
    // gives 76.05, so 76, and 25 gives 29 with setting 0 too. Bonuses are a share of the boxes: 76
    // / 100.0 * 25 is 19. A negative percentage gives none, and a large one stops at the free
    // cells or at the number of boxes. The 5 blocks come last: after 108 boxes, 111 cells leave
    // room for 3.
    const Cas cas_[] = {
        {65, 25, 1, 76, 19, 5},      // the defaults
        {50, 50, 1, 58, 28, 5},      // the division comes first: not 29
        {60, 90, 1, 70, 62, 5},      // not 63
        {0, 40, 1, 0, 0, 5},         // no box, the blocks still
        {10, 0, 1, 11, 0, 5},        // every box empty
        {25, 100, 0, 29, 28, 5},     // 29 / 100.0 * 100 is just below 29
        {80, 25, 0, 93, 23, 5},
        {90, 25, 1, 105, 26, 5},     // 110 of the 111 free cells
        {91, 0, 1, 106, 0, 5},       // all 111
        {90, 25, SANS_PILIER, 105, 26, 5},
        // Only a hand-edited file gives these: the board takes what it holds, boxes first.
        {93, 0, 1, 108, 0, 3},
        {200, 50, 1, 111, 55, 0},
        {INT_MAX, INT_MAX, 1, 111, 111, 0},
        {-5, 50, 1, 0, 0, 5},
        {INT_MIN, 10, 0, 0, 0, 5},
        {50, -30, 1, 58, 0, 5},
        {50, 500, 1, 58, 58, 5},
    };
    for (const Cas &c : cas_) {
        SCOPED_TRACE(::testing::Message() << c.pourcentage_cases << " / " << c.pourcentage_bonus
                                          << " pillars " << c.pilier);
        tab_jeu_initialise(c.pilier);
        // Counted before the boxes are placed, so that a box or block laid over another, or inside
        // a start zone, would upset the difference checked below.
        const int libres = cases_libres_hors_zones();
        tab_jeu_place_boites(c.pourcentage_cases, c.pourcentage_bonus);

        EXPECT_EQ(compte_obstacles(OBSTACLE_BOITE), c.boites);
        EXPECT_EQ(compte_obstacles(OBSTACLE_CALCAIRE), c.calcaires);
        EXPECT_EQ(cases_libres_hors_zones(), libres - c.boites - c.calcaires);
        const type_tab_jeu *t = tab_jeu_etat();
        ASSERT_EQ(t->nb_boites, c.boites);
        if (c.boites == 0) EXPECT_EQ(t->contenus_boites, nullptr);
        std::map<int, int> genres;
        for (int i = 0; i < t->nb_boites; ++i) ++genres[t->contenus_boites[i]];
        // Kind 0 in the table stands for an empty box, so the entries that are not bonuses are all
        // counted here.
        EXPECT_EQ(genres[0], c.boites - c.bonus);
        // Dealt bombe, armure, poudre, roquette, bonus_malus, bombe...
        for (int genre = OBSTACLE_BOMBE; genre <= OBSTACLE_BONUS_MALUS; ++genre)
            EXPECT_EQ(genres[genre], c.bonus / 5 + (genre - OBSTACLE_BOMBE < c.bonus % 5))
                << "kind " << genre;
    }
}

TEST_F(TabJeu, DefaultRoundDealsFourOfEachBonusButThreeSlowers)
{
    tab_jeu_initialise(1);
    tab_jeu_place_boites(65, 25);
    const type_tab_jeu *t = tab_jeu_etat();
    std::array<int, OBSTACLE_NOMBRE> genres{};
    for (int i = 0; i < t->nb_boites; ++i) ++genres[static_cast<size_t>(t->contenus_boites[i])];
    EXPECT_EQ(genres[0], 57);
    // The slice runs from OBSTACLE_BOMBE to the end of the list, which is the five bonus kinds. 19
    // bonuses dealt in turn give three full rounds and 4 more, so the last kind has 3. The other
    // 76 - 19 = 57 boxes are empty.
    EXPECT_EQ((std::vector<int>(genres.begin() + OBSTACLE_BOMBE, genres.end())),
              (std::vector<int>{4, 4, 4, 4, 3}));
}

TEST_F(TabJeu, NothingIsEverLaidInTheStartZones)
{
    for (int pilier : {0, 1}) {
        EXPECT_TRUE(tab_jeu_case_vide(1, 2) && tab_jeu_case_vide(15, 10));
        for (unsigned graine = 0; graine < 150; ++graine) {
            srand(graine);
            tab_jeu_initialise(pilier);
            // 105 boxes and 5 blocks nearly fill the board: 1 of the 111 cells outside the zones
            // stays free with setting 1, and 14 of the 124 with setting 0. Placing that ignored
            // the zones would soon land in them over 150 seeds.
            tab_jeu_place_boites(90, 50);
            for (int x = 0; x < L; ++x)
                for (int y = 0; y < H; ++y) {
                    const int genre = genre_obstacle(x, y);
                    if (genre != OBSTACLE_BOITE && genre != OBSTACLE_CALCAIRE) continue;
                    ASSERT_FALSE(dans_zone_depart(x, y))
                        << x << ", " << y << " pillars " << pilier << " seed " << graine;
                    ASSERT_TRUE(x >= 1 && x <= 15 && y >= 1 && y <= 11);
                }
        }
    }
}

TEST_F(TabJeu, MonstersTakeAtMostTheFreeCellsOutsideTheStartZones)
{
    struct Cas {
        int pilier;
        int pourcentage_cases;
        int nombre;
        int places;
    };
    // The free cells are what boxes and blocks leave. With setting 1 that is 111 - 76 - 5 = 30 at
    // 65 percent, 111 - 93 - 5 = 13 at 80 and 1 at 90; with setting 0 and 80 percent it is 124 -
    // 98 = 26. A larger request stops there, and zero or less places nobody.
    const Cas cas_[] = {
        {1, 65, 5, 5},          // the defaults, on 30 free cells
        {1, 91, 5, 0},          // no free cell left
        {1, 90, INT_MAX, 1},    // one
        {1, 80, 50, 13},        // every one of the 13
        {0, 80, 1000, 26},
        {1, 65, 0, 0},
        {1, 65, -3, 0},
    };
    for (const Cas &c : cas_) {
        SCOPED_TRACE(::testing::Message() << c.nombre << " monsters, " << c.pourcentage_cases
                                          << "% boxes, pillars " << c.pilier);
        tab_jeu_initialise(c.pilier);
        tab_jeu_place_boites(c.pourcentage_cases, 0);
        const int libres = cases_libres_hors_zones();
        {
            // The monsters stay where they appeared while we look.
            Verrou verrou;
            tab_jeu_place_monstres(c.nombre);
            std::vector<const void *> monstres;
            for (int x = 0; x < L; ++x)
                for (int y = 0; y < H; ++y)
                    if (tab_jeu_case_contient(x, y, CASE_ETRE)) {
                        EXPECT_FALSE(dans_zone_depart(x, y)) << x << ", " << y;
                        monstres.push_back(tab_jeu_case(x, y).objet);
                    }
            EXPECT_EQ(static_cast<int>(monstres.size()), c.places);
            std::sort(monstres.begin(), monstres.end());
            // Once sorted, equal pointers are neighbours and unique would shorten the list. This
            // shows that no being is recorded in two cells.
            EXPECT_EQ(std::unique(monstres.begin(), monstres.end()), monstres.end());
            EXPECT_EQ(cases_libres_hors_zones(), libres - c.places);
        }
        // The cells must be empty when this call returns, before the next case lays the board.
        monstre_tue_tous();
        EXPECT_EQ(compte_cases(CASE_ETRE), 0);
    }
}

// ---------------------------------------------------------------------------------------------
// Flames

TEST_F(TabJeu, FlameByWhatTheCellHolds)
{
    struct Cas {
        const char *nom;
        int genre;  // obstacle kind, or -1 for an empty cell
        int resultat;
        int genre_apres;  // obstacle kind left in the cell, -1 none
    };
    // The answer is 1 for an empty cell only. A bonus gives 0 although its cell ends up empty,
    // because the flame meets it before it goes; walls stay as they are.
    const Cas cas_[] = {
        {"empty", -1, 1, -1},
        {"pillar", OBSTACLE_BRIQUE, 0, OBSTACLE_BRIQUE},
        {"pierre", OBSTACLE_PIERRE, 0, OBSTACLE_PIERRE},
        {"metal", OBSTACLE_METAL, 0, OBSTACLE_METAL},
        {"bombe bonus", OBSTACLE_BOMBE, 0, -1},
        {"armure bonus", OBSTACLE_ARMURE, 0, -1},
        {"poudre bonus", OBSTACLE_POUDRE, 0, -1},
        {"roquette bonus", OBSTACLE_ROQUETTE, 0, -1},
        {"bonus_malus", OBSTACLE_BONUS_MALUS, 0, -1},
    };
    tab_jeu_restaure_fond();
    for (const Cas &c : cas_) {
        SCOPED_TRACE(c.nom);
        if (c.genre >= 0) {
            type_obstacle *o = pose_obstacle(7, 7, c.genre);
            // Drawn first, so that the later comparison with the floor proves an erasure rather
            // than a cell that was never painted.
            obstacle_affiche(o);
        }
        EXPECT_EQ(tab_jeu_flamme(7, 7), c.resultat);
        EXPECT_EQ(genre_obstacle(7, 7), c.genre_apres);
        if (c.genre_apres < 0) {
            EXPECT_TRUE(tab_jeu_case_vide(7, 7));
            EXPECT_EQ(zone(ecran, rect_case(7, 7)), zone(fond, rect_case(7, 7)))
                << "a removed obstacle is erased";
        }
        debarrasse(7, 7);
    }
}

TEST_F(TabJeu, FlameOnTheBorderBlocksTheBoardWasLaidWith)
{
    tab_jeu_initialise(1);
    // One cell from each side of the border, then (3, 3), which is a pillar because both
    // coordinates are odd under setting 1.
    for (auto [x, y] : {std::pair{0, 5}, {16, 5}, {8, 0}, {8, 12}, {3, 3}}) {
        const int genre = genre_obstacle(x, y);
        EXPECT_EQ(tab_jeu_flamme(x, y), 0);
        EXPECT_EQ(genre_obstacle(x, y), genre);
    }
}

TEST_F(TabJeu, BoxesTakeTheBonusTableFromItsEndAsFlamesReachThem)
{
    tab_jeu_initialise(1);
    tab_jeu_place_boites(65, 25);
    const type_tab_jeu *t = tab_jeu_etat();
    // Copied before the first box opens, because nb_boites falls with each opening and would no
    // longer give the length of the table.
    const std::vector<int> table(t->contenus_boites, t->contenus_boites + t->nb_boites);

    // Open the boxes in reading order, right to left, so the order is not the laying order.
    std::vector<int> ouvertures;
    for (int y = 1; y < H - 1; ++y)
        for (int x = L - 2; x >= 1; --x) {
            if (genre_obstacle(x, y) != OBSTACLE_BOITE) continue;
            // The pointer is kept to show that a box changes kind in place. A new obstacle at
            // another address would fail the comparison.
            const type_obstacle *avant = obstacle(x, y);
            EXPECT_EQ(tab_jeu_flamme(x, y), 0);
            const int genre = genre_obstacle(x, y);
            if (genre < 0) {
                EXPECT_TRUE(tab_jeu_case_vide(x, y)) << "an empty box disappears";
                ouvertures.push_back(0);
            } else {
                EXPECT_EQ(obstacle(x, y), avant) << "the same obstacle becomes the bonus";
                ouvertures.push_back(genre);
            }
        }
    // The first box opened takes the last entry, the second the one before it, and so on, whatever
    // place the box has on the board.
    EXPECT_EQ(ouvertures, std::vector<int>(table.rbegin(), table.rend()));
    EXPECT_EQ(t->nb_boites, 0);

    // A box past the end of the table holds nothing and never reads below it.
    pose_obstacle(6, 4, OBSTACLE_BOITE);
    EXPECT_EQ(tab_jeu_flamme(6, 4), 0);
    EXPECT_TRUE(tab_jeu_case_vide(6, 4));
    EXPECT_EQ(t->nb_boites, 0);
}

TEST_F(TabJeu, OpenedBonusStandsUntilSomethingElseReachesIt)
{
    tab_jeu_initialise(SANS_PILIER);
    // 1 percent of 117 cells is 1.17, so one box; all boxes hold a bonus, and the first kind dealt
    // is bombe.
    tab_jeu_place_boites(1, 100);  // one box, hiding a bombe bonus
    int bx = -1;
    int by = -1;
    for (int x = 0; x < L; ++x)
        for (int y = 0; y < H; ++y)
            if (genre_obstacle(x, y) == OBSTACLE_BOITE) {
                bx = x;
                by = y;
            }
    ASSERT_GE(bx, 0);
    tab_jeu_restaure_fond();
    tab_jeu_affiche_obstacles(0);
    EXPECT_EQ(tab_jeu_flamme(bx, by), 0);
    EXPECT_EQ(genre_obstacle(bx, by), OBSTACLE_BOMBE);
    EXPECT_NE(zone(ecran, rect_case(bx, by)), zone(fond, rect_case(bx, by)))
        << "the bonus is drawn";
    EXPECT_EQ(tab_jeu_flamme(bx, by), 0);
    EXPECT_TRUE(tab_jeu_case_vide(bx, by)) << "the next flame burns it";
}

TEST_F(TabJeu, FlameBreaksLimestoneOneTimeInTenWithOneDrawEach)
{
    int cassees = 0;
    for (unsigned graine = 0; graine < 400; ++graine) {
        srand(graine);
        // The draw is made in advance with the same seed, then the seed is set again before the
        // flame. A draw of 0 breaks the block, and the following rand shows that the flame used
        // one draw, broken or not.
        const bool attendu = hasard(10) == 0;
        const int suivant = rand();
        pose_obstacle(9, 3, OBSTACLE_CALCAIRE);
        srand(graine);
        EXPECT_EQ(tab_jeu_flamme(9, 3), 0);
        EXPECT_EQ(rand(), suivant) << "seed " << graine;
        const bool cassee = tab_jeu_case_vide(9, 3);
        EXPECT_EQ(cassee, attendu) << "seed " << graine;
        cassees += cassee;
        // A broken block has already left its cell; an unbroken one has to be released before the
        // next seed puts another there.
        if (!cassee) {
            EXPECT_EQ(genre_obstacle(9, 3), OBSTACLE_CALCAIRE);
            debarrasse(9, 3);
        }
    }
    // One in ten of 400 seeds is about 40. The bounds are wide, since the exact result is checked
    // seed by seed above.
    EXPECT_GT(cassees, 20);
    EXPECT_LT(cassees, 70);
}

TEST_F(TabJeu, FlameAndRocketSetOffABombOnlyUpToItsFifthStep)
{
    struct Cas {
        int avant;
        int apres;
    };
    // Steps 0 to 5 jump to 6. From 6 on the step is kept, so a second hit cannot send a bomb that
    // has been set off back to an earlier step.
    for (const Cas &c : {Cas{0, 6}, Cas{3, 6}, Cas{5, 6}, Cas{6, 6}, Cas{7, 7}, Cas{8, 8}}) {
        SCOPED_TRACE(c.avant);
        Record<type_bombe> bombe = pose_bombe(4, 8, c.avant);
        EXPECT_EQ(tab_jeu_flamme(4, 8), 0);
        EXPECT_EQ(bombe->etape, c.apres);
        EXPECT_TRUE(tab_jeu_case_contient(4, 8, CASE_BOMBE));

        // The flame may have changed the step, so it is put back before the rocket hits the same
        // bomb.
        bombe->etape = c.avant;
        Record<type_roquette> roquette = record<type_roquette>();
        // The rocket points down at the bomb. Its leading point is x 218 + 7 = 225 and y 380 + 24
        // = 404, which is cell (4, 8), although its origin is still in row 7.
        sdl_rect_affecte(&roquette->position, 4 * 50 + 18, 7 * 50 + 30, 14, 25);
        roquette->direction = BAS;
        EXPECT_EQ(tab_jeu_deplacement_roquette(roquette.get()), 0);
        EXPECT_EQ(bombe->etape, c.apres);
        tab_jeu_vide_case(4, 8);
    }
}

TEST_F(TabJeu, FlameHurtsABeingBy25UnlessItIsBelowZero)
{
    struct Cas {
        int avant;
        int apres;
    };
    // 100 loses 25. A being already below zero keeps its energy, and in both cases it stays
    // recorded in its cell.
    for (const Cas &c : {Cas{100, 75}, Cas{-5, -5}}) {
        pose_joueur(6, 6, c.avant);
        EXPECT_EQ(tab_jeu_flamme(6, 6), 0);
        EXPECT_EQ(joueur->energie, c.apres);
        EXPECT_TRUE(tab_jeu_case_contient(6, 6, CASE_ETRE));
    }
}

// Several bomb threads opening boxes at once share one count.
TEST_F(TabJeu, BoxesOpenedFromSeveralThreadsEachTakeOneEntry)
{
    tab_jeu_initialise(1);
    tab_jeu_place_boites(90, 50);
    const type_tab_jeu *t = tab_jeu_etat();
    std::vector<int> table(t->contenus_boites, t->contenus_boites + t->nb_boites);
    std::vector<std::pair<int, int>> boites;
    for (int x = 0; x < L; ++x)
        for (int y = 0; y < H; ++y)
            if (genre_obstacle(x, y) == OBSTACLE_BOITE) boites.push_back({x, y});

    struct Part {
        const std::vector<std::pair<int, int>> *boites;
        size_t debut;
    };
    constexpr size_t NB_FILS = 4;
    std::array<Part, NB_FILS> parts;
    std::array<SDL_Thread *, NB_FILS> fils;
    for (size_t i = 0; i < NB_FILS; ++i) {
        parts[i] = {&boites, i};
        // Thread i opens boxes i, i + 4, i + 8 and so on, so no box is reached twice while
        // neighbouring ones open at nearly the same time. Each thread gets a pointer into parts,
        // which must stay in place until the threads have been waited for.
        fils[i] = SDL_CreateThread(
            [](void *donnee) {
                const Part *p = static_cast<Part *>(donnee);
                for (size_t k = p->debut; k < p->boites->size(); k += NB_FILS)
                    tab_jeu_flamme((*p->boites)[k].first, (*p->boites)[k].second);
                return 0;
            },
            &parts[i]);
        ASSERT_NE(fils[i], nullptr);
    }
    for (SDL_Thread *f : fils) SDL_WaitThread(f, nullptr);

    std::vector<int> ouverts;
    // A box that vanished gives -1, turned into 0 to match the table's mark for an empty box.
    // Which thread takes which entry varies, so both lists are sorted before they are compared.
    for (auto [x, y] : boites) ouverts.push_back(std::max(genre_obstacle(x, y), 0));
    std::sort(ouverts.begin(), ouverts.end());
    std::sort(table.begin(), table.end());
    EXPECT_EQ(ouverts, table);
    EXPECT_EQ(t->nb_boites, 0);
}

// ---------------------------------------------------------------------------------------------
// Leading point and move tests

TEST_F(TabJeu, LeadingPointOfARectangle)
{
    struct Cas {
        int direction;
        int x;
        int y;
    };
    // The point lies on the side faced, at half the other dimension. Down gives x 100 + 15 and y
    // 200 + 40 - 1 = 239; right gives x 100 + 30 - 1 = 129 and y 200 + 20. The last pixel inside
    // is used, not the first one beyond. An unknown direction such as 7 counts as right.
    const SDL_Rect r = {100, 200, 30, 40};
    for (const Cas &c : {Cas{BAS, 115, 239}, Cas{GAUCHE, 100, 220}, Cas{HAUT, 115, 200},
                         Cas{DROITE, 129, 220}, Cas{7, 129, 220}}) {
        int x = 0;
        int y = 0;
        tab_jeu_point_avance(&r, &x, &y, c.direction);
        EXPECT_EQ(x, c.x) << "direction " << c.direction;
        EXPECT_EQ(y, c.y) << "direction " << c.direction;
    }
}

TEST_F(TabJeu, PlayerPicksUpEachBonusWithItsEffect)
{
    struct Cas {
        int genre;
        int bombes;
        int puissance;
        int roquettes;
        int energie;
        int ralenti;
    };
    const Cas cas_[] = {
        {OBSTACLE_BOMBE, 2, 1, 1, 100, 0},    {OBSTACLE_ARMURE, 1, 1, 1, 125, 0},
        {OBSTACLE_POUDRE, 1, 2, 1, 100, 0},   {OBSTACLE_ROQUETTE, 1, 1, 2, 100, 0},
        {OBSTACLE_BONUS_MALUS, 1, 1, 1, 100, 1},
    };
    tab_jeu_restaure_fond();
    for (const Cas &c : cas_)
        for (int direction = 0; direction < 4; ++direction) {
            SCOPED_TRACE(::testing::Message() << "kind " << c.genre << " direction " << direction);
            Record<type_etre> etre = marcheur(7, 6, direction);
            // Starting slowed makes the clearing visible: the four other kinds must bring it to 0,
            // and after bonus_malus it must be 1.
            etre->ralenti = 1;  // any pick-up ends it
            etre->score = 300;
            int vx = 0;
            int vy = 0;
            voisin(7, 6, direction, &vx, &vy);
            // Drawn as well as laid, so that the comparison with the floor below shows that the
            // pick-up erases the picture.
            obstacle_affiche(pose_obstacle(vx, vy, c.genre));
            const int ramasses = son_demandes(SON_RAMASSE);

            EXPECT_EQ(tab_jeu_deplacement_joueur(etre.get()), 1);
            EXPECT_EQ(son_demandes(SON_RAMASSE), ramasses + 1);
            EXPECT_EQ(etre->score, 350);
            EXPECT_EQ(etre->bombes.nombre, c.bombes);
            EXPECT_EQ(etre->bombes.puissance, c.puissance);
            EXPECT_EQ(etre->roquettes.nombre, c.roquettes);
            EXPECT_EQ(etre->energie, c.energie);
            EXPECT_EQ(etre->ralenti, c.ralenti);
            EXPECT_TRUE(tab_jeu_case_vide(vx, vy));
            EXPECT_EQ(zone(ecran, rect_case(vx, vy)), zone(fond, rect_case(vx, vy)));
            EXPECT_TRUE(tab_jeu_case_vide(7, 6)) << "the test records nobody";
        }
}

TEST_F(TabJeu, ArmourHasNoUpperLimit)
{
    Record<type_etre> etre = marcheur(7, 6, DROITE);
    etre->energie = 990;
    pose_obstacle(8, 6, OBSTACLE_ARMURE);
    EXPECT_EQ(tab_jeu_deplacement_joueur(etre.get()), 1);
    EXPECT_EQ(etre->energie, 1015);
}

// What stands in the cell ahead, for the walkers' and the rocket's tables.
enum Contenu { VIDE, PILIER, BORDURE, CALCAIRE, BOITE, BONUS, BOMBE, ETRE, ETRE_MOURANT };

// Keeps a laid bomb alive for as long as its cell records it. For the other contents the pointer
// is null.
struct Pose {
    Record<type_bombe> bombe;
};

Pose pose(Contenu contenu, int x, int y)
{
    // The obstacle kind standing for each content, -1 where it is no obstacle.
    constexpr int genres[] = {-1,           OBSTACLE_BRIQUE, OBSTACLE_METAL, OBSTACLE_CALCAIRE,
                              OBSTACLE_BOITE, OBSTACLE_POUDRE, -1,             -1, -1};
    Pose p;
    // genres is indexed by Contenu, so both lists must keep the same order and length. The
    // contents marked -1 are told apart by name in the branches that follow.
    if (genres[contenu] >= 0)
        pose_obstacle(x, y, genres[contenu]);
    else if (contenu == BOMBE)
        p.bombe = pose_bombe(x, y, 2);
    else if (contenu == ETRE || contenu == ETRE_MOURANT)
        pose_joueur(x, y, contenu == ETRE ? 100 : -10);
    else
        tab_jeu_vide_case(x, y);
    return p;
}

TEST_F(TabJeu, PlayerIsBlockedByAllButEmptyCellsAndBonuses)
{
    struct Cas {
        Contenu contenu;
        int resultat;
    };
    const Cas cas_[] = {{VIDE, 1},  {BONUS, 1}, {PILIER, 0}, {BORDURE, 0}, {CALCAIRE, 0},
                        {BOITE, 0}, {BOMBE, 0}, {ETRE, 0}};
    for (const Cas &c : cas_)
        for (int direction = 0; direction < 4; ++direction) {
            SCOPED_TRACE(::testing::Message() << "what " << c.contenu << " direction " << direction);
            int vx = 0;
            int vy = 0;
            voisin(5, 5, direction, &vx, &vy);
            Pose p = pose(c.contenu, vx, vy);
            Record<type_etre> etre = marcheur(5, 5, direction);
            const int genre = tab_jeu_case(vx, vy).genre;
            EXPECT_EQ(tab_jeu_deplacement_joueur(etre.get()), c.resultat);
            if (c.resultat == 0) {
                EXPECT_EQ(tab_jeu_case(vx, vy).genre, genre) << "nothing taken";
                EXPECT_EQ(etre->score, 0);
                if (c.contenu == ETRE)
                    EXPECT_EQ(joueur->energie, 100) << "walking into a being hurts nobody";
            }
            // After a bonus was taken the cell is already empty, so nothing is freed twice here; a
            // wall or box still standing is released.
            debarrasse(vx, vy);
        }
}

TEST_F(TabJeu, WalkingWithinTheCellOfThePreviousOriginExaminesNothing)
{
    for (int direction = 0; direction < 4; ++direction) {
        int vx = 0;
        int vy = 0;
        voisin(5, 5, direction, &vx, &vy);
        pose_obstacle(vx, vy, OBSTACLE_BONUS_MALUS);
        // One pixel: the leading point stays in cell (5, 5) but for going down and right, where
        // the 40-pixel being's far edge is at 45 + 1 within the cell too.
        Record<type_etre> etre = marcheur(5, 5, direction, 1);
        // The answer 2 says that the leading point is still in the cell of the previous origin.
        // Going right it is x 255 + 1 + 39 = 295, column 5, the same as 255; so the bonus in
        // column 6 is neither reached nor taken.
        EXPECT_EQ(tab_jeu_deplacement_joueur(etre.get()), 2) << "direction " << direction;
        EXPECT_EQ(tab_jeu_deplacement_monstre(etre.get()), 2) << "direction " << direction;
        EXPECT_EQ(genre_obstacle(vx, vy), OBSTACLE_BONUS_MALUS);
    }
}

TEST_F(TabJeu, ATallBeingWalkingDownLooksAheadEveryStepWalkingUpOnce)
{
    Record<type_etre> etre = marcheur(4, 4, BAS);
    pose_obstacle(4, 6, OBSTACLE_BOITE);
    struct Pas {
        int direction;
        int depuis;
        int resultat;
    };
    // A being 50 pixels high in column 4, one 10-pixel step from the row y given.
    const Pas pas_[] = {
        {BAS, 200, 1}, {BAS, 210, 1}, {BAS, 220, 1}, {BAS, 230, 1}, {BAS, 240, 1}, {BAS, 250, 0},
        {HAUT, 250, 1}, {HAUT, 240, 2}, {HAUT, 230, 2}, {HAUT, 220, 2}, {HAUT, 210, 2},
        {HAUT, 200, 1},
    };
    // The row of the leading point is compared with the row of the previous origin. Down from 210
    // the foot is at 220 + 49 = 269, row 5 against row 4, so the cell is examined; from 250 it is
    // at 309, row 6, where the box refuses the step. Up from 250 the head enters row 4 at 240 and
    // is examined once; from 240 to 210 it stays in that row and the answer is 2, until 190 enters
    // row 3.
    for (const Pas &p : pas_) {
        sdl_rect_affecte(&etre->ancienne_position, 205, static_cast<Sint16>(p.depuis), 40, 50);
        etre->position = etre->ancienne_position;
        etre->position.y = static_cast<Sint16>(p.depuis + (p.direction == BAS ? 10 : -10));
        etre->direction = p.direction;
        EXPECT_EQ(tab_jeu_deplacement_joueur(etre.get()), p.resultat)
            << "direction " << p.direction << " from " << p.depuis;
    }
}

// Walking left or up, the leading point looks at the cell ahead once, when it enters it, and the
// rounded position reaches that cell a few steps later; walking down or right it looks at every
// step. Either way, the step that rounds the walker into the next cell meets what that cell holds
// by then: another being or a bomb refuses it, and a monster rubs against the being it meets.
TEST_F(TabJeu, StepRoundingIntoAnotherCellMeetsWhatThatCellHoldsNow)
{
    struct Pas {
        int direction;
        SDL_Rect avant;  // within cell (5, 5) once rounded
        SDL_Rect apres;  // rounded into the neighbour (vx, vy)
        int vx;
        int vy;
        int libre;  // the answer when nothing is in the way
    };
    // Rounding goes to the nearest multiple of 50: 265 gives 5 and 275 gives 6, 230 gives 5 and
    // 220 gives 4. Left and up, the leading point is already in the cell of the previous origin,
    // 220 and 230 both being in column or row 4, so a free step answers 2. Down and right it is at
    // 275 + 39 = 314, in cell 6, so the answer is 1.
    const Pas pas_[] = {
        {BAS, {255, 265, 40, 40}, {255, 275, 40, 40}, 5, 6, 1},
        {GAUCHE, {230, 255, 40, 40}, {220, 255, 40, 40}, 4, 5, 2},
        {HAUT, {255, 230, 40, 40}, {255, 220, 40, 40}, 5, 4, 2},
        {DROITE, {265, 255, 40, 40}, {275, 255, 40, 40}, 6, 5, 1},
    };
    enum Dedans { RIEN, UN_AUTRE, UNE_BOMBE };
    struct Cas {
        Dedans dedans;
        bool monstre;
        bool refuse;
        int frotte;   // "MonstreFrotte.wav" asked for
        int energie;  // of the other being afterwards
    };
    // Another being or a bomb refuses the step to both walkers. Only a monster meeting a being
    // asks for the sound and takes 20 energy; a bomb costs nobody anything.
    const Cas cas_[] = {
        {RIEN, false, false, 0, 100},     {RIEN, true, false, 0, 100},
        {UN_AUTRE, false, true, 0, 100},  {UN_AUTRE, true, true, 1, 80},
        {UNE_BOMBE, false, true, 0, 100}, {UNE_BOMBE, true, true, 0, 100},
    };
    for (const Cas &c : cas_)
        for (const Pas &p : pas_) {
            SCOPED_TRACE(::testing::Message() << "what " << c.dedans << (c.monstre ? " monster" : " player")
                                              << " direction " << p.direction);
            Record<type_etre> etre = marcheur(5, 5, p.direction);
            etre->ancienne_position = p.avant;
            etre->position = p.apres;
            // Reset for each step, since an earlier monster may have taken energy from it.
            etre_initialise(joueur, 0);  // the other being, whose energy a monster may take
            Record<type_bombe> bombe;
            if (c.dedans == UN_AUTRE) pose_joueur(p.vx, p.vy, 100);
            if (c.dedans == UNE_BOMBE) bombe = pose_bombe(p.vx, p.vy, 2);
            const type_case avant = tab_jeu_case(p.vx, p.vy);
            const int frottes = son_demandes(SON_MONSTRE_FROTTE);
            const int resultat = c.monstre ? tab_jeu_deplacement_monstre(etre.get())
                                           : tab_jeu_deplacement_joueur(etre.get());
            // Left and up, the look ahead alone would answer 2 and let the walker in. The refusal
            // there comes from the check on the rounded cell.
            EXPECT_EQ(resultat, c.refuse ? 0 : p.libre);
            EXPECT_EQ(son_demandes(SON_MONSTRE_FROTTE), frottes + c.frotte);
            EXPECT_EQ(joueur->energie, c.energie);
            EXPECT_EQ(tab_jeu_case(p.vx, p.vy).genre, avant.genre) << "nothing taken";
            debarrasse(p.vx, p.vy);
        }
}

TEST_F(TabJeu, MonsterMoveTest)
{
    struct Cas {
        Contenu contenu;
        int resultat;
        int frotte;           // "MonstreFrotte.wav" asked for
        int energie_apres;    // of the being in the cell, when there is one
        bool case_videe;
    };
    // A bonus lets the monster through and disappears, but gives it no score, stock or sound. A
    // being refuses the step, and the sound is asked for even when its energy is below zero; then
    // nothing more is taken, so -10 stays. The energy column is read in the two rows with a being
    // only.
    const Cas cas_[] = {
        {VIDE, 1, 0, 0, true},        {BONUS, 1, 0, 0, true},      {PILIER, 0, 0, 0, false},
        {BORDURE, 0, 0, 0, false},    {CALCAIRE, 0, 0, 0, false},  {BOITE, 0, 0, 0, false},
        {BOMBE, 0, 0, 0, false},      {ETRE, 0, 1, 80, false},     {ETRE_MOURANT, 0, 1, -10, false},
    };
    for (const Cas &c : cas_) {
        SCOPED_TRACE(::testing::Message() << "what " << c.contenu);
        Pose p = pose(c.contenu, 8, 4);
        Record<type_etre> monstre = marcheur(7, 4, DROITE);
        const int frottes = son_demandes(SON_MONSTRE_FROTTE);
        const int ramasses = son_demandes(SON_RAMASSE);
        EXPECT_EQ(tab_jeu_deplacement_monstre(monstre.get()), c.resultat);
        EXPECT_EQ(son_demandes(SON_MONSTRE_FROTTE), frottes + c.frotte);
        EXPECT_EQ(son_demandes(SON_RAMASSE), ramasses) << "a monster picks nothing up";
        EXPECT_EQ(monstre->score, 0);
        EXPECT_EQ(monstre->bombes.puissance, 1);
        EXPECT_EQ(tab_jeu_case_vide(8, 4), c.case_videe);
        if (c.contenu == ETRE || c.contenu == ETRE_MOURANT) EXPECT_EQ(joueur->energie, c.energie_apres);
        debarrasse(8, 4);
    }
}

TEST_F(TabJeu, RocketMoveTest)
{
    struct Cas {
        Contenu contenu;
        int resultat;
        bool case_videe;
        int energie_apres;
    };
    // Only an empty cell lets the rocket go on. A bonus is removed but still stops it, and
    // limestone and boxes stay whole. A being loses 15, from 100 to 85, unless it is already below
    // zero.
    const Cas cas_[] = {
        {VIDE, 1, true, 0},       {BONUS, 0, true, 0},     {PILIER, 0, false, 0},
        {BORDURE, 0, false, 0},   {CALCAIRE, 0, false, 0}, {BOITE, 0, false, 0},
        {BOMBE, 0, false, 0},     {ETRE, 0, false, 85},    {ETRE_MOURANT, 0, false, -10},
    };
    // Rockets 14 x 25 down and up, 25 x 14 left and right, whose leading point has just entered
    // the cell (5, 7) from its neighbour.
    const SDL_Rect roquettes[4] = {{5 * 50 + 18, 7 * 50 - 20, 14, 25},
                                   {6 * 50 - 3, 7 * 50 + 18, 25, 14},
                                   {5 * 50 + 18, 8 * 50 - 3, 14, 25},
                                   {5 * 50 - 20, 7 * 50 + 18, 25, 14}};
    for (const Cas &c : cas_)
        for (int direction = 0; direction < 4; ++direction) {
            SCOPED_TRACE(::testing::Message() << "what " << c.contenu << " direction " << direction);
            Pose p = pose(c.contenu, 5, 7);
            const int genre = genre_obstacle(5, 7);
            Record<type_roquette> roquette = record<type_roquette>();
            // All four leading points fall in (5, 7): down at y 330 + 24 = 354, left at x 297, up
            // at y 397, right at x 230 + 24 = 254. In each direction the content of the same cell
            // is therefore what the rocket meets.
            roquette->position = roquettes[direction];
            roquette->direction = direction;
            srand(5);
            // The first number after the seed. If the rocket had made a draw, the next rand would
            // return the second one.
            const int suivant = rand();
            srand(5);
            EXPECT_EQ(tab_jeu_deplacement_roquette(roquette.get()), c.resultat);
            EXPECT_EQ(rand(), suivant) << "a rocket draws nothing: limestone never breaks";
            EXPECT_EQ(tab_jeu_case_vide(5, 7), c.case_videe);
            if (!c.case_videe && genre >= 0) EXPECT_EQ(genre_obstacle(5, 7), genre);
            if (c.contenu == ETRE || c.contenu == ETRE_MOURANT)
                EXPECT_EQ(joueur->energie, c.energie_apres);
            debarrasse(5, 7);
        }
}

TEST_F(TabJeu, RocketStartingOnItsShootersCellHitsHim)
{
    pose_joueur(3, 8, 100);
    pose_obstacle(3, 9, OBSTACLE_BOITE);  // the occupied cell in front
    Record<type_roquette> roquette = record<type_roquette>();
    // The leading point is x 150 + 7 = 157 and y 400 + 24 = 424, still cell (3, 8). The rocket
    // therefore hits the being recorded there and does not reach the box in row 9.
    sdl_rect_affecte(&roquette->position, 3 * 50, 8 * 50, 14, 25);
    roquette->direction = BAS;
    EXPECT_EQ(tab_jeu_deplacement_roquette(roquette.get()), 0);
    EXPECT_EQ(joueur->energie, 85);
    EXPECT_EQ(genre_obstacle(3, 9), OBSTACLE_BOITE);
}

}  // namespace
