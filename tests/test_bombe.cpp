// Bombs: the ring of sixteen records, laying, the timeline of a bomb, its flames and their hits,
// the owner's hit, chain reactions, decorative explosions, the pristine background under every
// bomb and box, and bombs that outlive their round.
#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "arene_banc.h"
#include "gst_bombe.h"
#include "gst_caracteres.h"
#include "gst_configure.h"
#include "gst_dialogue.h"
#include "gst_etre.h"
#include "gst_obstacle.h"
#include "gst_sons.h"
#include "gst_tab_jeu.h"
#include "gst_visage.h"
#include "presentation_banc.h"

namespace {

using horloge = std::chrono::steady_clock;

using banc::attend;
using banc::autre;
using banc::genre_obstacle;
using banc::joueur;
using banc::lit;
using banc::met_obstacle;
using banc::obstacles;

int index_apres_constructeur = -1;

// The board area: 17 x 13 cells.
constexpr int ZONE_L = TAB_JEU_LARGEUR * TAB_JEU_CASE;
constexpr int ZONE_H = TAB_JEU_HAUTEUR * TAB_JEU_CASE;

bool plus_aucune_bombe()
{
    return bombe_en_cours() == 0;
}

long depuis(horloge::time_point debut)
{
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(horloge::now() - debut).count());
}

SDL_Surface *image_bombe(int etape)
{
    return bombe_anneau()->bombes[0]->surfaces->images[etape];
}

SDL_Rect cellule(int x, int y)
{
    SDL_Rect r;
    sdl_rect_affecte(&r, static_cast<Sint16>(x * TAB_JEU_CASE),
                     static_cast<Sint16>(y * TAB_JEU_CASE), TAB_JEU_CASE, TAB_JEU_CASE);
    return r;
}

// What fond must hold over r while a bomb shows picture etape at (x, y): the pristine background
// with that one picture over it, nothing of the pictures shown before. Caller holds the lock.
bool fond_montre(const SDL_Rect &r, int etape, int x, int y)
{
    SDL_Surface *attendu = banc::copie(fond_pur());
    if (etape >= 0) {
        SDL_Rect source = bombe_anneau()->bombes[0]->surfaces->source;
        SDL_Rect vers;
        sdl_rect_affecte(&vers, static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0);
        SDL_UpperBlit(image_bombe(etape), &source, attendu, &vers);
    }
    const bool egal = banc::zone_egale(attendu, banc::fond, r.x, r.y, r.w, r.h);
    SDL_FreeSurface(attendu);
    return egal;
}

bool fond_pristin(int x, int y, int w, int h)
{
    return banc::zone_egale(banc::fond, fond_pur(), x, y, w, h);
}

// Lays a bomb on cell (x, y) as a being standing there would. Returns the record now on the
// cell, or nullptr when the bomb was not laid.
type_bombe *pose(int x, int y, int puissance, int delai, Sint32 *nombre, type_etre *poseur)
{
    Verrou verrou;
    type_etre porteur{};
    sdl_rect_affecte(&porteur.position, static_cast<Sint16>(x * TAB_JEU_CASE + 5),
                     static_cast<Sint16>(y * TAB_JEU_CASE + 5), 40, 40);
    bombe_pose(&porteur, puissance, delai, nombre, poseur);
    const type_case &c = tab_jeu_case(x, y);
    return c.genre == CASE_BOMBE ? static_cast<type_bombe *>(c.objet) : nullptr;
}

// Moves a being to cell (x, y), leaving the cell where it was recorded.
void deplace(type_etre *etre, int x, int y)
{
    Verrou verrou;
    const type_case &c = tab_jeu_case(etre->case_x, etre->case_y);
    if (c.genre == CASE_ETRE && c.objet == etre) tab_jeu_vide_case(etre->case_x, etre->case_y);
    etre_place(etre, x, y);
}

// One box on cell (x, y), holding a bonus or nothing. The round layout is the only way to fill
// the bonus table: it lays one box and five limestone blocks at random, so the box is moved and
// the blocks taken away. Call it before anything else is put on the board.
void met_boite(int x, int y, bool bonus)
{
    Verrou verrou;
    tab_jeu_place_boites(1, bonus ? 100 : 0);
    type_obstacle *boite = nullptr;
    for (int cx = 0; cx < TAB_JEU_LARGEUR; ++cx)
        for (int cy = 0; cy < TAB_JEU_HAUTEUR; ++cy) {
            const type_case &c = tab_jeu_case(cx, cy);
            if (c.genre != CASE_OBSTACLE) continue;
            auto *o = static_cast<type_obstacle *>(c.objet);
            if (o->genre == OBSTACLE_BOITE) {
                boite = o;
            } else if (o->genre == OBSTACLE_CALCAIRE) {
                free(o);
            } else {
                continue;
            }
            tab_jeu_vide_case(cx, cy);
        }
    ASSERT_NE(boite, nullptr);
    ASSERT_EQ(tab_jeu_etat()->nb_boites, 1);
    boite->position.x = static_cast<Sint16>(x * TAB_JEU_CASE);
    boite->position.y = static_cast<Sint16>(y * TAB_JEU_CASE);
    tab_jeu_affecte(x, y, boite, CASE_OBSTACLE);
    obstacle_affiche(boite);
}

int genre_case(int x, int y)
{
    Verrou verrou;
    return tab_jeu_case(x, y).genre;
}

const void *objet_case(int x, int y)
{
    Verrou verrou;
    return tab_jeu_case(x, y).objet;
}

class Bombe : public banc::ArmesTest {
protected:
    static void SetUpTestSuite()
    {
        banc::prepare([] {
            banc::arene_cree_joueurs(2);
            dialogue_cree(banc::ecran, banc::fond);
            dialogue_fixe_redessin_fond(bombe_redessine_fond);
            banc::arene_cree_decor();
            index_apres_constructeur = bombe_anneau()->index;
        });
    }

    void SetUp() override
    {
        ASSERT_NE(joueur, nullptr);
        ASSERT_TRUE(attend(plus_aucune_bombe));
        personne.case_x = personne.case_y = -1;
        Verrou verrou;
        banc::arene_remet(1);
        banc::arene_place_joueurs();
    }

    void TearDown() override
    {
        // A bomb of this test must not land in the next one.
        EXPECT_TRUE(attend(plus_aucune_bombe));
    }
};

// ---------------------------------------------------------------------------------------------
// The ring

TEST_F(Bombe, RingStartsAtRecordZeroWithSaveSurfacesLikeTheScreen)
{
    EXPECT_EQ(index_apres_constructeur, 0);
    Verrou verrou;
    const type_bmb_tab *anneau = bombe_anneau();
    const type_bombe_surfaces *s = anneau->bombes[0]->surfaces;
    EXPECT_EQ(s->source.x, 0);
    EXPECT_EQ(s->source.y, 0);
    EXPECT_EQ(s->source.w, s->images[0]->w);
    EXPECT_EQ(s->source.h, s->images[0]->h);
    EXPECT_EQ(s->ecran, banc::ecran);
    EXPECT_EQ(s->fond, banc::fond);
    for (SDL_Surface *image : s->images) {
        ASSERT_NE(image, nullptr);
        EXPECT_NE(image->flags & SDL_SRCCOLORKEY, 0u);
        EXPECT_EQ(image->format->colorkey, SDL_MapRGB(image->format, 0, 255, 255));
    }
    const SDL_PixelFormat *ecran = banc::ecran->format;
    for (const type_bombe *bombe : anneau->bombes) {
        EXPECT_EQ(bombe->surfaces, s);
        const SDL_Surface *save = bombe->sauvegarde;
        ASSERT_NE(save, nullptr);
        EXPECT_EQ(save->w, s->source.w);
        EXPECT_EQ(save->h, s->source.h);
        EXPECT_EQ(save->format->BitsPerPixel, ecran->BitsPerPixel);
        EXPECT_EQ(save->format->Rmask, ecran->Rmask);
        EXPECT_EQ(save->format->Gmask, ecran->Gmask);
        EXPECT_EQ(save->format->Bmask, ecran->Bmask);
    }
}

// All sixteen records are shared by laid bombs and decorative explosions: the next free one is
// taken from index on, and with none free nothing is laid or shown at all.
TEST_F(Bombe, RingTakesTheNextFreeRecordAndRefusesASeventeenth)
{
    const int debut = bombe_anneau()->index;
    const int court = (debut + 4) % BOMBE_ANNEAU;
    {
        // Holding the lock keeps every explosion at its first step until all sixteen are
        // counted, however slowly a loaded machine starts the threads.
        Verrou verrou;
        for (int k = 0; k < BOMBE_ANNEAU; ++k) {
            const int numero = (debut + k) % BOMBE_ANNEAU;
            // The one at `court` is over at once; the others stay under way for a while.
            bombe_explosion(10 + 50 * (k % 8), 10 + 50 * (k / 8), numero == court ? 5 : 1000);
        }
        EXPECT_EQ(bombe_en_cours(), BOMBE_ANNEAU);
        EXPECT_EQ(bombe_anneau()->index, debut);
    }
    ASSERT_TRUE(attend([] { return bombe_en_cours() == BOMBE_ANNEAU - 1; }));

    // The record next in turn is still under way: the bomb takes the free one.
    stock = 1;
    type_bombe *bombe = pose(6, 6, 1, 300, &stock, joueur);
    ASSERT_NE(bombe, nullptr);
    EXPECT_EQ(bombe, bombe_anneau()->bombes[court]);
    EXPECT_EQ(bombe_anneau()->index, (court + 1) % BOMBE_ANNEAU);
    EXPECT_EQ(stock, 0);

    // Sixteen under way: a bomb is not laid, an explosion is not shown.
    const int poses = son_demandes(SON_POSE_BOMBE);
    stock = 1;
    EXPECT_EQ(pose(8, 6, 1, 300, &stock, joueur), nullptr);
    EXPECT_EQ(stock, 1);
    EXPECT_EQ(son_demandes(SON_POSE_BOMBE), poses);
    EXPECT_EQ(genre_case(8, 6), CASE_VIDE);
    bombe_explosion(400, 400, 1000);
    EXPECT_EQ(bombe_en_cours(), BOMBE_ANNEAU);
    EXPECT_TRUE(attend(plus_aucune_bombe));
}

// A drop lays a bomb only on an empty cell or one that holds a being; the cell is the being's
// position divided by 50 and rounded half up.
TEST_F(Bombe, LayingOnWhichCell)
{
    struct Cas {
        const char *nom;
        int x, y;           // the dropping being's pixel position
        int cx, cy;         // the cell it drops on
        int chose;          // what the cell holds before: CASE_VIDE, CASE_ETRE, a pillar, a bomb
        bool posee;
    };
    const Cas cas[] = {
        {"x 224 rounds down to column 4", 224, 300, 4, 6, CASE_VIDE, true},
        {"x 225 rounds up to column 5", 225, 300, 5, 6, CASE_VIDE, true},
        {"y 324 rounds down to row 6", 300, 324, 6, 6, CASE_VIDE, true},
        {"y 275 rounds up to row 6", 300, 275, 6, 6, CASE_VIDE, true},
        {"the other player's cell", 400, 300, 8, 6, CASE_ETRE, true},
        {"a pillar", 150, 150, 3, 3, CASE_OBSTACLE, false},
        {"a bomb", 400, 400, 8, 8, CASE_BOMBE, false},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        ASSERT_TRUE(attend(plus_aucune_bombe));
        type_bombe *deja = nullptr;
        stock2 = 1;
        {
            Verrou verrou;
            tab_jeu_initialise(1);
            if (c.chose == CASE_ETRE) etre_place(autre, c.cx, c.cy);
        }
        if (c.chose == CASE_BOMBE) deja = pose(c.cx, c.cy, 1, 20, &stock2, autre);
        stock = 2;
        const int poses = son_demandes(SON_POSE_BOMBE);
        {
            Verrou verrou;
            type_etre porteur{};
            sdl_rect_affecte(&porteur.position, static_cast<Sint16>(c.x),
                             static_cast<Sint16>(c.y), 40, 40);
            bombe_pose(&porteur, 1, 20, &stock, joueur);
            const type_case &ici = tab_jeu_case(c.cx, c.cy);
            if (c.posee) {
                EXPECT_EQ(ici.genre, CASE_BOMBE);
                const auto *bombe = static_cast<const type_bombe *>(ici.objet);
                EXPECT_EQ(bombe->position.x, c.cx * 50);
                EXPECT_EQ(bombe->position.y, c.cy * 50);
                EXPECT_EQ(bombe->position.w, bombe->surfaces->source.w);
                EXPECT_EQ(bombe->nombre, &stock);
                EXPECT_EQ(bombe->poseur, joueur);
                EXPECT_EQ(bombe->delai, 20);
                EXPECT_EQ(stock, 1);
                EXPECT_EQ(son_demandes(SON_POSE_BOMBE), poses + 1);
            } else {
                EXPECT_EQ(ici.genre, c.chose);
                if (deja != nullptr) EXPECT_EQ(ici.objet, deja);
                EXPECT_EQ(stock, 2);
                EXPECT_EQ(son_demandes(SON_POSE_BOMBE), poses);
            }
        }
        // A laid bomb gives its stock back when it has burnt out.
        ASSERT_TRUE(attend(plus_aucune_bombe));
        EXPECT_EQ(lit(stock), 2);
    }
}

// ---------------------------------------------------------------------------------------------
// The timeline of one bomb

struct Observation {
    int etape;
    long ms;
    bool fond_juste;    // fond holds the pristine cell with this one picture over it
    bool flammes;       // the four flame cells show this picture on the screen
    int genre;          // what the bomb's cell holds
    Sint32 energie;     // the owner's
    Sint32 stock;
};

TEST_F(Bombe, NineStepsOfDelaiWithTheExplosionAtTheEighth)
{
    constexpr int D = 350;
    const SDL_Rect c = cellule(4, 4);
    deplace(joueur, 4, 4);
    const int explosions = son_demandes(SON_EXPLOSE);
    const auto debut = horloge::now();
    {
        Verrou verrou;
        bombe_pose(joueur, 1, D, &joueur->bombes.nombre, joueur);
        EXPECT_EQ(joueur->bombes.nombre, 0);
        EXPECT_EQ(genre_case(4, 4), CASE_BOMBE);
    }
    const auto *bombe = static_cast<const type_bombe *>(objet_case(4, 4));

    std::vector<Observation> vues;
    long fin = -1;
    ASSERT_TRUE(attend([&] {
        Verrou verrou;
        if (!bombe->en_cours) {
            fin = depuis(debut);
            return true;
        }
        if (bombe->etape == BOMBE_ETAPE_ATTENTE || bombe->etape > 8 ||
            (!vues.empty() && vues.back().etape == bombe->etape))
            return false;
        Observation o{bombe->etape, depuis(debut), fond_montre(c, bombe->etape, c.x, c.y), true,
                      genre_case(4, 4), joueur->energie, joueur->bombes.nombre};
        for (const SDL_Rect &f : {cellule(4, 5), cellule(3, 4), cellule(4, 3), cellule(5, 4)})
            o.flammes = o.flammes && banc::image_a(banc::ecran, image_bombe(o.etape), f.x, f.y);
        vues.push_back(o);
        return false;
    }));

    std::vector<int> etapes;
    for (const Observation &o : vues) etapes.push_back(o.etape);
    ASSERT_EQ(etapes, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    for (const Observation &o : vues) {
        SCOPED_TRACE("step " + std::to_string(o.etape));
        EXPECT_TRUE(o.fond_juste);
        EXPECT_EQ(o.stock, 0);
        if (o.etape < 7) {
            EXPECT_EQ(o.genre, CASE_BOMBE);
            EXPECT_EQ(o.energie, 100);
            EXPECT_FALSE(o.flammes);
        } else {
            // Freed, the owner hurt and recorded in it again.
            EXPECT_EQ(o.genre, CASE_ETRE);
            EXPECT_EQ(o.energie, 50);
            EXPECT_TRUE(o.flammes);
        }
        EXPECT_GE(o.ms, o.etape * D - 20);
    }
    EXPECT_LE(vues[7].ms, 7 * D + 1500);
    EXPECT_GE(fin, 9 * D - 20);

    Verrou verrou;
    EXPECT_EQ(bombe->etape, BOMBE_ETAPE_FIN);
    EXPECT_EQ(joueur->bombes.nombre, 1);
    EXPECT_EQ(objet_case(4, 4), joueur);
    EXPECT_EQ(son_demandes(SON_EXPLOSE), explosions + 1);
    for (int d = 0; d < 4; ++d) EXPECT_EQ(bombe->portee[d], 1);
    EXPECT_TRUE(fond_pristin(c.x - 50, c.y - 50, 150, 150));
    EXPECT_TRUE(banc::zone_egale(banc::ecran, banc::fond, c.x - 50, c.y - 50, 150, 150));
}

// Only the owner is looked at on the bomb's own cell.
TEST_F(Bombe, OwnerOnHisOwnCell)
{
    struct Cas {
        const char *nom;
        int reste;            // 1: the owner stays; 0: he walks off; 2: the other player walks on
        Sint32 energie_poseur;
        Sint32 energie_autre;
        int genre_apres;
    };
    const Cas cas[] = {
        {"owner stays", 1, 50, 100, CASE_ETRE},
        {"owner walked off", 0, 100, 100, CASE_VIDE},
        {"other player on the cell", 2, 100, 100, CASE_VIDE},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        ASSERT_TRUE(attend(plus_aucune_bombe));
        {
            Verrou verrou;
            tab_jeu_initialise(1);
            for (type_etre *etre : {joueur, autre}) etre_initialise(etre, 0);
            etre_place(autre, 15, 10);
            etre_place(joueur, 6, 6);
            bombe_pose(joueur, 1, 15, &joueur->bombes.nombre, joueur);
            if (c.reste != 1) etre_place(joueur, 8, 8);
            // Walking onto a bomb is refused by the board; standing there already is not.
            if (c.reste == 2) etre_place(autre, 6, 6);
        }
        ASSERT_TRUE(attend(plus_aucune_bombe));
        Verrou verrou;
        EXPECT_EQ(joueur->energie, c.energie_poseur);
        EXPECT_EQ(autre->energie, c.energie_autre);
        EXPECT_EQ(genre_case(6, 6), c.genre_apres);
        if (c.genre_apres == CASE_ETRE) EXPECT_EQ(objet_case(6, 6), joueur);
        EXPECT_EQ(joueur->bombes.nombre, 1);
    }
}

// ---------------------------------------------------------------------------------------------
// Flames

enum Chose { RIEN, BOITE_VIDE, BOITE_BONUS, CALCAIRE, BONUS, PILIER, BOMBE, ETRE };

// The bomb lies on (4, 4); row 4 and column 4 have no pillars, and the border is at x 0, y 0,
// x 16 and y 12. What the flame meets lies to the left of the bomb, a bonus stands behind it.
TEST_F(Bombe, PowerAgainstWhatLiesInTheFlamesPath)
{
    struct Cas {
        const char *nom;
        int puissance;
        Chose chose;
        int distance;      // cells left of the bomb
        int portee_gauche;
    };
    const Cas cas[] = {
        {"power 1, four empty neighbours", 1, RIEN, 0, 1},
        {"power 5 stopped by the border", 5, RIEN, 0, 3},
        {"box without bonus disappears", 3, BOITE_VIDE, 2, 1},
        {"box opens into its bonus", 3, BOITE_BONUS, 2, 1},
        {"limestone stops the flame", 2, CALCAIRE, 1, 0},
        {"a bonus burns", 2, BONUS, 1, 0},
        {"a pillar stays", 2, PILIER, 1, 0},
        {"a ticking bomb is set off", 2, BOMBE, 1, 0},
        {"a being next to the bomb", 2, ETRE, 1, 0},
        {"a being two cells away", 3, ETRE, 2, 1},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        ASSERT_TRUE(attend(plus_aucune_bombe));
        const int cx = 4 - c.distance;
        type_bombe *autre_bombe = nullptr;
        stock2 = 1;
        {
            Verrou verrou;
            tab_jeu_initialise(1);
            for (type_etre *etre : {joueur, autre}) etre_initialise(etre, 0);
            etre_place(joueur, 15, 10);
            etre_place(autre, 15, 2);
            if (c.chose == BOITE_VIDE || c.chose == BOITE_BONUS)
                met_boite(cx, 4, c.chose == BOITE_BONUS);
            if (c.chose == CALCAIRE) met_obstacle(cx, 4, OBSTACLE_CALCAIRE);
            if (c.chose == BONUS) met_obstacle(cx, 4, OBSTACLE_POUDRE);
            if (c.chose == PILIER) met_obstacle(cx, 4, OBSTACLE_BRIQUE);
            if (c.chose == ETRE) etre_place(autre, cx, 4);
            // Far slower than the first, so that only being set off makes it explode soon.
            if (c.chose == BOMBE) autre_bombe = pose(cx, 4, 1, 300, &stock2, autre);
            // The bomb set off sends a flame of its own there later.
            if (c.chose != RIEN && c.chose != BOMBE) met_obstacle(cx - 1, 4, OBSTACLE_ARMURE);
        }
        stock = 1;
        type_bombe *bombe = pose(4, 4, c.puissance, 10, &stock, &personne);
        ASSERT_NE(bombe, nullptr);
        ASSERT_TRUE(attend([&] { return lit(stock) == 1; }));

        {
        Verrou verrou;
        const int p = c.puissance;
        EXPECT_EQ(bombe->portee[0], std::min(p, 7));
        EXPECT_EQ(bombe->portee[1], c.portee_gauche);
        EXPECT_EQ(bombe->portee[2], std::min(p, 3));
        EXPECT_EQ(bombe->portee[3], std::min(p, 11));
        // The cells crossed are empty still, and the one behind what stopped it untouched.
        for (int j = 1; j <= c.portee_gauche; ++j) EXPECT_EQ(genre_case(4 - j, 4), CASE_VIDE);
        if (c.chose != RIEN && c.chose != BOMBE)
            EXPECT_EQ(genre_obstacle(cx - 1, 4), OBSTACLE_ARMURE);
        switch (c.chose) {
        case RIEN:
            break;
        case BOITE_VIDE:
        case BONUS:
            EXPECT_EQ(genre_case(cx, 4), CASE_VIDE);
            break;
        case BOITE_BONUS:
            EXPECT_EQ(genre_obstacle(cx, 4), OBSTACLE_BOMBE);
            break;
        case CALCAIRE: {
            const int g = genre_case(cx, 4);
            EXPECT_TRUE(g == CASE_VIDE || genre_obstacle(cx, 4) == OBSTACLE_CALCAIRE);
            break;
        }
        case PILIER:
            EXPECT_EQ(genre_obstacle(cx, 4), OBSTACLE_BRIQUE);
            break;
        case BOMBE:
            // Set off by the flame: it skips its remaining ticking pictures.
            EXPECT_GE(autre_bombe->etape, 6);
            break;
        case ETRE:
            EXPECT_EQ(autre->energie, 75);
            EXPECT_EQ(objet_case(cx, 4), autre);
            break;
        }
        }
        // The second bomb still has its own stock to give back.
        ASSERT_TRUE(attend(plus_aucune_bombe));
    }
}

// A bomb reached by a flame while ticking explodes at the end of its current step at the latest.
TEST_F(Bombe, ChainReactionWithinOneStep)
{
    constexpr int D = 200;
    const auto debut = horloge::now();
    type_bombe *a = pose(4, 4, 2, D, &stock, &personne);
    ASSERT_NE(a, nullptr);
    std::this_thread::sleep_for(std::chrono::milliseconds(3 * D + D / 2));
    // At the first's explosion the second is at step 3: left alone it would explode 3.5 D later.
    type_bombe *b = pose(6, 4, 1, D, &stock2, &personne);
    ASSERT_NE(b, nullptr);

    // A record handed out again still carries its last step until its thread starts.
    auto explose = [](const type_bombe *bombe) { return bombe->etape == 7 || bombe->etape == 8; };
    long explosion_a = -1;
    long explosion_b = -1;
    ASSERT_TRUE(attend([&] {
        Verrou verrou;
        if (explosion_a < 0 && explose(a)) explosion_a = depuis(debut);
        if (explosion_b < 0 && explose(b)) explosion_b = depuis(debut);
        return explosion_a >= 0 && explosion_b >= 0;
    }));
    EXPECT_LE(explosion_b - explosion_a, D + 100);
    EXPECT_GE(explosion_b, explosion_a);
    ASSERT_TRUE(attend(plus_aucune_bombe));
    Verrou verrou;
    EXPECT_EQ(a->portee[3], 1);  // stopped by the second bomb
    EXPECT_EQ(b->portee[1], 1);
    EXPECT_EQ(genre_case(4, 4), CASE_VIDE);
    EXPECT_EQ(genre_case(6, 4), CASE_VIDE);
    EXPECT_EQ(stock, 1);
    EXPECT_EQ(stock2, 1);
}

// Reached in the instant between the laying and its thread's first turn, it is set off all the
// same: it shows its last ticking picture and explodes one step later.
TEST_F(Bombe, SetOffBeforeItsThreadHasRun)
{
    constexpr int D = 200;
    stock = 1;
    const auto debut = horloge::now();
    type_bombe *bombe = nullptr;
    {
        // Its thread cannot take a step while the lock is held here.
        Verrou verrou;
        bombe = pose(6, 6, 1, D, &stock, &personne);
        ASSERT_NE(bombe, nullptr);
        EXPECT_EQ(tab_jeu_flamme(6, 6), 0);
        EXPECT_EQ(bombe->etape, 6);
    }
    long explosion = -1;
    ASSERT_TRUE(attend([&] {
        Verrou verrou;
        if (bombe->etape == 7) explosion = depuis(debut);
        return explosion >= 0 || !bombe->en_cours;
    }));
    EXPECT_GE(explosion, D - 20);
    EXPECT_LT(explosion, 4 * D);
    ASSERT_TRUE(attend(plus_aucune_bombe));
    EXPECT_EQ(lit(stock), 1);
}

// ---------------------------------------------------------------------------------------------
// Decorative explosions and the pristine background

TEST_F(Bombe, DecorativeExplosionShowsTwoPicturesAndTouchesNoCell)
{
    const int explosions = son_demandes(SON_EXPLOSE);
    const SDL_Rect r = {900, 135, 50, 50};
    bombe_explosion(r.x, r.y, 80);
    std::vector<int> vues;
    ASSERT_TRUE(attend([&] {
        Verrou verrou;
        for (const type_bombe *bombe : bombe_anneau()->bombes) {
            if (!bombe->en_cours || bombe->position.x != r.x || bombe->position.y != r.y)
                continue;
            if (bombe->etape == BOMBE_ETAPE_ATTENTE || bombe->etape > 8) continue;
            if (vues.empty() || vues.back() != bombe->etape) {
                EXPECT_TRUE(fond_montre(r, bombe->etape, r.x, r.y)) << bombe->etape;
                EXPECT_TRUE(banc::image_a(banc::ecran, image_bombe(bombe->etape), r.x, r.y));
                vues.push_back(bombe->etape);
            }
        }
        return bombe_en_cours() == 0;
    }));
    EXPECT_EQ(vues, (std::vector<int>{7, 8}));
    EXPECT_EQ(son_demandes(SON_EXPLOSE), explosions + 1);
    Verrou verrou;
    EXPECT_TRUE(fond_pristin(r.x, r.y, r.w, r.h));
    EXPECT_TRUE(banc::zone_egale(banc::ecran, fond_pur(), r.x, r.y, r.w, r.h));
}

// Bombs laid during another's explosion, overlapping decorative explosions, a chain, then a menu
// opened and closed over a ticking bomb: fond never keeps a ghost of any of them.
TEST_F(Bombe, FondComesBackPristineAfterBombsExplosionsAndABox)
{
    stock = 5;

    type_bombe *a = pose(4, 4, 2, 60, &stock, &personne);
    ASSERT_NE(a, nullptr);
    bombe_explosion(4 * 50 + 25, 4 * 50 + 10, 90);
    bombe_explosion(4 * 50 - 20, 4 * 50 - 30, 150);
    type_bombe *b = pose(6, 4, 1, 120, &stock, &personne);  // in the first's flame
    ASSERT_NE(b, nullptr);
    // Laid on the first's cell while its explosion shows there.
    ASSERT_TRUE(attend([&] {
        Verrou verrou;
        return a->etape == 7 || a->etape == 8;
    }));
    type_bombe *c = pose(4, 4, 1, 40, &stock, &personne);
    ASSERT_NE(c, nullptr);
    bombe_explosion(4 * 50 + 10, 4 * 50 + 10, 60);
    ASSERT_TRUE(attend(plus_aucune_bombe));
    {
        Verrou verrou;
        EXPECT_TRUE(fond_pristin(0, 0, ZONE_L, ZONE_H));
    }

    // A box over a ticking bomb: closing it puts back the pristine background and the bomb's
    // current picture, and nothing of the box.
    type_bombe *d = pose(8, 5, 1, 400, &stock, &personne);
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(attend([&] {
        Verrou verrou;
        return d->etape == 1;
    }));
    static const char *const lignes[] = {" Make  your  choice  :", "new game", "configure", "help",
                                         "exit game", nullptr};
    banc::vide_file();
    banc::pousse_touche(SDLK_ESCAPE);
    EXPECT_EQ(dialogue_menu(200, 150, 0, 10, 29, lignes), CHOIX_ANNULE);
    {
        Verrou verrou;
        const SDL_Rect boite = dialogue_etat()->position;
        ASSERT_TRUE(d->en_cours);
        ASSERT_LE(d->etape, 8);
        EXPECT_TRUE(fond_montre(boite, d->etape, d->position.x, d->position.y));
    }
    ASSERT_TRUE(attend(plus_aucune_bombe));
    Verrou verrou;
    EXPECT_TRUE(fond_pristin(0, 0, ZONE_L, ZONE_H));
}

// ---------------------------------------------------------------------------------------------
// A bomb from an earlier round

TEST_F(Bombe, BombOfAnEarlierRoundTouchesNothingOfTheNewOne)
{
    enum { LE_POSEUR, UNE_BOITE };
    for (int sur_la_case : {LE_POSEUR, UNE_BOITE}) {
        SCOPED_TRACE(sur_la_case == LE_POSEUR ? "owner on the cell" : "box on the cell");
        ASSERT_TRUE(attend(plus_aucune_bombe));
        const int explosions = son_demandes(SON_EXPLOSE);
        type_bombe *bombe = nullptr;
        {
            Verrou verrou;
            tab_jeu_initialise(1);
            for (type_etre *etre : {joueur, autre}) etre_initialise(etre, 0);
            etre_place(joueur, 4, 4);
            etre_place(autre, 15, 10);
            bombe_pose(joueur, 3, 30, &joueur->bombes.nombre, joueur);
            bombe = static_cast<type_bombe *>(tab_jeu_case(4, 4).objet);

            // The next round is laid while the bomb ticks.
            tab_jeu_initialise(1);
            for (type_etre *etre : {joueur, autre}) etre_initialise(etre, 0);
            if (sur_la_case == LE_POSEUR)
                etre_place(joueur, 4, 4);
            else
                met_obstacle(4, 4, OBSTACLE_BOITE);
            etre_place(autre, 5, 4);
            met_obstacle(4, 5, OBSTACLE_BOITE);
        }
        ASSERT_TRUE(attend(plus_aucune_bombe));
        Verrou verrou;
        EXPECT_EQ(son_demandes(SON_EXPLOSE), explosions + 1);
        EXPECT_EQ(joueur->bombes.nombre, 1);
        EXPECT_EQ(joueur->energie, 100);
        EXPECT_EQ(autre->energie, 100);
        EXPECT_EQ(objet_case(5, 4), autre);
        EXPECT_EQ(genre_obstacle(4, 5), OBSTACLE_BOITE);
        for (int d = 0; d < 4; ++d) EXPECT_EQ(bombe->portee[d], 0);
        if (sur_la_case == LE_POSEUR) {
            EXPECT_EQ(objet_case(4, 4), joueur);
        } else {
            EXPECT_EQ(genre_obstacle(4, 4), OBSTACLE_BOITE);
            EXPECT_TRUE(banc::image_a(banc::ecran, obstacles->images[OBSTACLE_BOITE], 200, 200));
        }
        EXPECT_TRUE(fond_pristin(0, 0, ZONE_L, ZONE_H));
    }
}

}  // namespace
