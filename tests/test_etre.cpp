// Beings: pictures and placement, the cell arithmetic, keys, walking, two beings meeting, hurt and
// death timelines, energy, score and lives with their panel numbers, and the presentation pose.
#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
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

using banc::joueur;
using banc::panneau_joueur1;
using banc::plus_rien_en_cours;

auto &touches = banc::touches1;

int pas_libre(type_etre *) { return 1; }
int pas_refuse(type_etre *) { return 0; }

using Evenement = std::pair<int, int>;  // key code, event type
Evenement bas(int type) { return {SDLK_s, type}; }
Evenement gauche(int type) { return {SDLK_q, type}; }
Evenement haut(int type) { return {SDLK_z, type}; }
Evenement droite(int type) { return {SDLK_d, type}; }
constexpr int APPUI = SDL_KEYDOWN;
constexpr int RELACHE = SDL_KEYUP;

void envoie(type_etre *etre, const std::vector<Evenement> &evenements)
{
    for (const auto &[code, type] : evenements) etre_gere_touche(etre, code, type);
}

// Looks again every 20 ms: only the end of a test's bombs and rockets is waited for.
bool attend(bool (*condition)(), int secondes = 20)
{
    return banc::attend(condition, std::chrono::seconds(secondes), std::chrono::milliseconds(20));
}

SDL_Surface *image_de(const type_etre *etre, int animation, int direction, int image)
{
    return etre->animations[animation].images[direction][image];
}

// Whether the action makes the face react: its countdown is set back as a request sets it.
template <typename Action>
bool visage_reagit(Action action)
{
    visage_grimace();
    const int reaction = visage_etat()->compteur;
    for (int i = 0; i < 3; ++i) visage_anime();
    action();
    return visage_etat()->compteur == reaction;
}

class Etre : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The audio thread runs: death tests re-execute instead of forking.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        banc::prepare([] {
            // Both players and the model monster, for the beings that meet.
            banc::arene_cree_joueurs(2);
            monstre_cree(banc::ecran, banc::fond);
            banc::arene_cree_decor();
            roquette_cree(banc::ecran, banc::fond);
        });
    }

    void SetUp() override
    {
        ASSERT_NE(joueur, nullptr);
        ASSERT_NE(banc::autre, nullptr);
        Verrou verrou;
        std::copy(std::begin(banc::rangee_joueur1), std::end(banc::rangee_joueur1), touches);
        std::copy(std::begin(banc::rangee_joueur2), std::end(banc::rangee_joueur2),
                  banc::touches2);
        for (type_etre *etre : {joueur, banc::autre})
            for (Sint32 &etat : etre->etat_touches) etat = SDL_KEYUP;
        banc::arene_remet(1);
        joueur->deplacement = tab_jeu_deplacement_joueur;
        banc::arene_place_joueurs();
    }

    void TearDown() override
    {
        // A bomb or rocket of this test must not land in the next one.
        EXPECT_TRUE(attend(plus_rien_en_cours));
    }

    // Player I standing on cell (x, y) of a board laid with that pillar setting.
    static void sur_case(int x, int y, int pilier)
    {
        tab_jeu_initialise(pilier);
        etre_place(joueur, x, y);
    }

    static std::vector<int> anime(type_etre *etre, int pas)
    {
        std::vector<int> resultats;
        for (int i = 0; i < pas; ++i) resultats.push_back(etre_anime(etre));
        return resultats;
    }
};

// A copy of the player whose walking picture facing down is a plain surface of that width.
struct EtreLarge {
    explicit EtreLarge(int largeur)
        : image(SDL_CreateRGBSurface(SDL_SWSURFACE, largeur, 40, 16, 0, 0, 0, 0))
    {
        etre = *joueur;
        images[0] = images[1] = images[2] = images[3] = image;
        etre.animations[MARCHE].images[BAS] = images;
        etre.animation = MARCHE;
        etre.direction = BAS;
        etre.image = 0;
        etre_ajuste_taille(&etre);
    }
    ~EtreLarge() { SDL_FreeSurface(image); }
    SDL_Surface *image;
    SDL_Surface *images[4];
    type_etre etre;
};

// ---------------------------------------------------------------------------------------------
// Record, pictures and placement

TEST_F(Etre, PlayerStartsFromTheSettingsAndHisConstructor)
{
    EXPECT_EQ(joueur->deplacement, tab_jeu_deplacement_joueur);
    EXPECT_EQ(joueur->son_plainte, SON_PLAINTE);
    EXPECT_EQ(joueur->son_mort, SON_MORT0);
    EXPECT_EQ(joueur->touches, touches);
    EXPECT_EQ(joueur->ecran, banc::ecran);
    EXPECT_EQ(joueur->fond, banc::fond);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(joueur->panneau[i].x, panneau_joueur1[i].x);
        EXPECT_EQ(joueur->panneau[i].y, panneau_joueur1[i].y);
    }
    EXPECT_EQ(joueur->energie, 100);
    EXPECT_EQ(joueur->vies, 5);
    EXPECT_EQ(joueur->score, 0);
    EXPECT_EQ(joueur->bombes.nombre, 1);
    EXPECT_EQ(joueur->bombes.puissance, 1);
    EXPECT_EQ(joueur->bombes.delai, 350);
    EXPECT_EQ(joueur->roquettes.nombre, 1);
    EXPECT_EQ(joueur->animation, MARCHE);
    EXPECT_EQ(joueur->direction, BAS);
    EXPECT_EQ(joueur->arrete, 1);
    EXPECT_EQ(joueur->attente, 1);
}

TEST_F(Etre, PicturesAreLoadedPerAnimationWithTransparentCyan)
{
    const int attendus[ETRE_NB_ANIMATIONS] = {4, 2, 1, 5};
    for (int a = 0; a < ETRE_NB_ANIMATIONS; ++a) {
        ASSERT_EQ(joueur->animations[a].nb_images, attendus[a]);
        for (int d = 0; d < ETRE_NB_DIRECTIONS; ++d) {
            for (int i = 0; i < attendus[a]; ++i) {
                SDL_Surface *image = image_de(joueur, a, d, i);
                ASSERT_NE(image, nullptr);
                EXPECT_NE(image->flags & SDL_SRCCOLORKEY, 0u);
                EXPECT_EQ(image->format->colorkey, SDL_MapRGB(image->format, 0, 255, 255));
            }
        }
    }
    // Dying pictures: the down-facing files, loaded once for each direction.
    for (int d = 1; d < ETRE_NB_DIRECTIONS; ++d) {
        for (int i = 0; i < 5; ++i) {
            SDL_Surface *image = image_de(joueur, MORT, d, i);
            SDL_Surface *modele = image_de(joueur, MORT, BAS, i);
            EXPECT_NE(image, modele);
            EXPECT_TRUE(banc::image_a(image, modele, 0, 0)) << d << " " << i;
        }
    }
}

// Copies Images/player without some of its files into a fresh directory and goes there; the
// directory goes when the process ends (the load failure ends it).
std::string dossier_copie;
void efface_copie() { std::filesystem::remove_all(dossier_copie); }

void va_dans_copie_sans(const std::vector<std::string> &manquants)
{
    namespace fs = std::filesystem;
    char modele[] = "/tmp/dynoclast-etre-XXXXXX";
    VERIFIE(mkdtemp(modele) != nullptr);
    dossier_copie = modele;
    atexit(efface_copie);
    fs::create_directories(dossier_copie + "/Images");
    fs::copy("Images/player", dossier_copie + "/Images/player");
    for (const std::string &nom : manquants)
        VERIFIE(fs::remove(dossier_copie + "/Images/player/" + nom));
    VERIFIE(chdir(dossier_copie.c_str()) == 0);
}

TEST_F(Etre, FirstMissingPictureInLoadingOrderIsNamed)
{
    struct Cas {
        std::vector<std::string> manquants;
        const char *nomme;
    };
    // Order: animation, then direction, then picture; dying pictures carry the digit 0.
    const Cas cas[] = {
        {{"playa0.gif"}, "playa0"},
        {{"playd0.gif", "playa1.gif"}, "playd0"},
        {{"playd3.gif", "playe0.gif"}, "playd3"},
        {{"playf3.gif", "playg0.gif"}, "playf3"},
        {{"playg3.gif", "playh0.gif"}, "playg3"},
        {{"playl0.gif"}, "playl0"},
    };
    for (const Cas &c : cas) {
        const std::string message =
            std::string("^Couldn't load video data : \\./Images/player/") + c.nomme + "\\.gif\n$";
        EXPECT_EXIT(
            {
                va_dans_copie_sans(c.manquants);
                etre_cree(banc::ecran, banc::fond, nullptr, "player/play", 1, 2, nullptr);
            },
            ::testing::ExitedWithCode(20), message)
            << c.nomme;
    }
}

TEST_F(Etre, ColumnsAndRowsRoundHalfUp)
{
    const std::pair<int, int> cas[] = {{74, 1}, {75, 2}, {124, 2}, {125, 3}, {0, 0}, {24, 0},
                                       {25, 1}, {800, 16}};
    for (const auto &[pixel, attendu] : cas) {
        joueur->position.x = static_cast<Sint16>(pixel);
        joueur->position.y = static_cast<Sint16>(pixel);
        etre_calcule_case_x(joueur);
        etre_calcule_case_y(joueur);
        EXPECT_EQ(joueur->case_x, attendu) << pixel;
        EXPECT_EQ(joueur->case_y, attendu) << pixel;
    }
}

TEST_F(Etre, CentringInColumnThreeFollowsThePictureWidth)
{
    const std::pair<int, int> cas[] = {{40, 155}, {41, 154}, {50, 150}};
    for (const auto &[largeur, attendu] : cas) {
        EtreLarge large(largeur);
        for (int depart : {140, 150, 160, 174}) {
            large.etre.position.x = static_cast<Sint16>(depart);
            etre_centre_x(&large.etre);
            EXPECT_EQ(large.etre.case_x, 3);
            EXPECT_EQ(large.etre.position.x, attendu) << largeur << " from " << depart;
        }
    }
}

TEST_F(Etre, AligningPutsThePictureOnItsRowsTop)
{
    const std::pair<int, int> cas[] = {{124, 100}, {125, 150}, {150, 150}, {174, 150}};
    for (const auto &[y, attendu] : cas) {
        joueur->position.y = static_cast<Sint16>(y);
        etre_aligne_y(joueur);
        EXPECT_EQ(joueur->position.y, attendu) << y;
    }
}

TEST_F(Etre, PushingAgainstASideOfTheColumn)
{
    ASSERT_EQ(joueur->position.w, 40);
    const std::pair<int, int> cas[] = {{155, 150}, {160, 158}, {158, 158}, {180, 208},
                                       {150, 150}, {156, 158}};
    for (const auto &[x, attendu] : cas) {
        joueur->position.x = static_cast<Sint16>(x);
        etre_cale_x(joueur);
        EXPECT_EQ(joueur->position.x, attendu) << x;
    }
}

TEST_F(Etre, PlacingCentresAndRecordsOnlyOnAnEmptyCell)
{
    sur_case(3, 2, 1);
    EXPECT_EQ(joueur->position.x, 155);
    EXPECT_EQ(joueur->position.y, 100);
    EXPECT_EQ(joueur->position.w, 40);
    EXPECT_EQ(joueur->position.h, 40);
    EXPECT_EQ(joueur->case_x, 3);
    EXPECT_EQ(joueur->case_y, 2);
    EXPECT_EQ(joueur->ancienne_position.x, 155);
    EXPECT_EQ(tab_jeu_case(3, 2).genre, CASE_ETRE);
    EXPECT_EQ(tab_jeu_case(3, 2).objet, joueur);

    // (3, 3) is a pillar with this setting: he stands there, the pillar stays.
    etre_place(joueur, 3, 3);
    EXPECT_EQ(joueur->position.x, 155);
    EXPECT_EQ(joueur->position.y, 150);
    EXPECT_EQ(tab_jeu_case(3, 3).genre, CASE_OBSTACLE);
}

TEST_F(Etre, CopyCarriesTheModelsStateOntoItsOwnCell)
{
    joueur->energie = 60;
    joueur->direction = DROITE;
    joueur->deplacement = pas_refuse;
    type_etre *copie = etre_duplique(joueur, 4, 2);
    EXPECT_NE(copie, joueur);
    EXPECT_EQ(copie->energie, 60);
    EXPECT_EQ(copie->direction, DROITE);
    EXPECT_EQ(copie->deplacement, pas_refuse);
    EXPECT_EQ(copie->animations[MARCHE].images[BAS], joueur->animations[MARCHE].images[BAS]);
    EXPECT_EQ(copie->case_x, 4);
    EXPECT_EQ(copie->position.x, 205);
    EXPECT_EQ(tab_jeu_case(4, 2).objet, copie);
    EXPECT_EQ(tab_jeu_case(1, 2).objet, joueur);
    etre_efface(copie);
    EXPECT_EQ(tab_jeu_case(4, 2).genre, CASE_VIDE);
    etre_libere(copie);
}

TEST_F(Etre, ResetKeepsScoreAndLivesOnlyWhenAsked)
{
    joueur->score = 700;
    joueur->vies = 2;
    joueur->energie = -5;
    joueur->ralenti = 1;
    joueur->bombes = {0, 4, 350};
    config.energie_joueurs = 150;
    config.nombre_vies = 9;
    etre_initialise(joueur, 1);
    EXPECT_EQ(joueur->score, 700);
    EXPECT_EQ(joueur->vies, 2);
    EXPECT_EQ(joueur->energie, 150);
    EXPECT_EQ(joueur->ralenti, 0);
    EXPECT_EQ(joueur->bombes.nombre, 1);
    EXPECT_EQ(joueur->bombes.puissance, 1);
    etre_initialise(joueur, 0);
    EXPECT_EQ(joueur->score, 0);
    EXPECT_EQ(joueur->vies, 9);
}

TEST_F(Etre, DrawingErasesThePreviousRectangleFirst)
{
    etre_affiche(joueur);
    EXPECT_TRUE(banc::image_a(banc::ecran, image_de(joueur, MARCHE, BAS, 0), 55, 100));
    joueur->deplacement = pas_libre;
    etre_gere_touche(joueur, SDLK_s, APPUI);
    etre_anime(joueur);
    etre_anime(joueur);
    ASSERT_EQ(joueur->position.y, 110);
    etre_affiche(joueur);
    EXPECT_TRUE(banc::image_a(banc::ecran, image_de(joueur, MARCHE, BAS, 1), 55, 110));
    // The strip he left shows the background again.
    EXPECT_TRUE(banc::zone_egale(banc::ecran, banc::fond, 55, 100, 40, 10));
    etre_efface(joueur);
    EXPECT_TRUE(banc::zone_egale(banc::ecran, banc::fond, 55, 100, 40, 50));
}

// A bomb, rocket or monster thread can hurt a walker after his step and before it is drawn.
TEST_F(Etre, HitBetweenAStepAndItsDrawingLeavesNoStripBehind)
{
    for (int change : {-25, -100}) {
        SetUp();
        etre_affiche(joueur);
        joueur->deplacement = pas_libre;
        etre_gere_touche(joueur, SDLK_s, APPUI);
        etre_anime(joueur);
        etre_anime(joueur);
        ASSERT_EQ(joueur->position.y, 110);
        etre_blesse(joueur, change);
        etre_affiche(joueur);
        // Around him, and through the transparent parts of his new picture, only the floor.
        SDL_Surface *image = image_de(joueur, joueur->animation, joueur->direction, joueur->image);
        const Uint32 cyan = SDL_MapRGB(image->format, 0, 255, 255);
        const SDL_Rect ici = joueur->position;
        int restes = 0;
        for (int y = 95; y < 160; ++y) {
            for (int x = 50; x < 100; ++x) {
                const bool dedans = x >= ici.x && x < ici.x + ici.w && y >= ici.y && y < ici.y + ici.h;
                if (dedans && banc::pixel(image, x - ici.x, y - ici.y) != cyan) continue;
                restes += banc::pixel(banc::ecran, x, y) != banc::pixel(banc::fond, x, y);
            }
        }
        EXPECT_EQ(restes, 0) << "pixels of the walking picture stayed after a hit of " << change;
        etre_gere_touche(joueur, SDLK_s, RELACHE);
    }
}

TEST_F(Etre, ErasingLeavesABombInTheCellButEmptiesABeingsCell)
{
    type_etre *copie = etre_duplique(joueur, 4, 2);
    tab_jeu_affecte(4, 2, joueur, CASE_ETRE);  // whichever being the cell holds
    etre_efface(copie);
    EXPECT_EQ(tab_jeu_case(4, 2).genre, CASE_VIDE);

    type_bombe bombe{};
    tab_jeu_affecte(4, 2, &bombe, CASE_BOMBE);
    etre_efface(copie);
    EXPECT_EQ(tab_jeu_case(4, 2).genre, CASE_BOMBE);
    tab_jeu_vide_case(4, 2);
    etre_libere(copie);
}

// ---------------------------------------------------------------------------------------------
// Keys and turning

TEST_F(Etre, DirectionPriorityIsDownLeftUpRight)
{
    struct Cas {
        const char *nom;
        std::vector<Evenement> evenements;
        int direction;
        int arrete;
    };
    const Cas cas[] = {
        {"hold left, press down, release left", {gauche(APPUI), bas(APPUI), gauche(RELACHE)},
         BAS, 0},
        {"hold down, press right then up, release right",
         {bas(APPUI), droite(APPUI), haut(APPUI), droite(RELACHE)}, BAS, 0},
        {"hold right and up, release up", {droite(APPUI), haut(APPUI), haut(RELACHE)}, DROITE, 0},
        {"press and release right", {droite(APPUI), droite(RELACHE)}, DROITE, 1},
        {"hold up, press left", {haut(APPUI), gauche(APPUI)}, GAUCHE, 0},
    };
    for (const Cas &c : cas) {
        SetUp();
        envoie(joueur, c.evenements);
        EXPECT_EQ(joueur->direction, c.direction) << c.nom;
        EXPECT_EQ(joueur->arrete, c.arrete) << c.nom;
    }
}

TEST_F(Etre, TurningCostsOneStepAndStoppingSetsOneStepOfWait)
{
    joueur->attente = 0;
    etre_gere_touche(joueur, SDLK_s, APPUI);  // already facing down
    EXPECT_EQ(joueur->arrete, 0);
    EXPECT_EQ(joueur->attente, 0);
    etre_gere_touche(joueur, SDLK_q, APPUI);
    EXPECT_EQ(joueur->direction, GAUCHE);
    EXPECT_EQ(joueur->attente, 1);
    EXPECT_EQ(joueur->etat_touches[BAS], SDL_KEYDOWN);
    EXPECT_EQ(joueur->etat_touches[GAUCHE], SDL_KEYDOWN);
    etre_gere_touche(joueur, SDLK_q, RELACHE);
    EXPECT_EQ(joueur->direction, BAS);  // back to the key still held
    EXPECT_EQ(joueur->attente, 1);
    joueur->attente = 0;
    etre_gere_touche(joueur, SDLK_s, RELACHE);
    EXPECT_EQ(joueur->arrete, 1);
    EXPECT_EQ(joueur->attente, 1);
}

TEST_F(Etre, EveryTableEntryMatchingTheKeyIsHandled)
{
    touches[GAUCHE] = SDLK_d;  // the same key for left and right
    etre_gere_touche(joueur, SDLK_d, APPUI);
    EXPECT_EQ(joueur->etat_touches[GAUCHE], SDL_KEYDOWN);
    EXPECT_EQ(joueur->etat_touches[DROITE], SDL_KEYDOWN);
    EXPECT_EQ(joueur->direction, DROITE);  // turned left, then right
    etre_gere_touche(joueur, SDLK_d, RELACHE);
    EXPECT_EQ(joueur->etat_touches[GAUCHE], SDL_KEYUP);
    EXPECT_EQ(joueur->etat_touches[DROITE], SDL_KEYUP);
    EXPECT_EQ(joueur->arrete, 1);
}

TEST_F(Etre, KeyCodeZeroMatchesNoAction)
{
    // Empty fields: no key for up, none for firing.
    touches[HAUT] = SDLK_UNKNOWN;
    touches[5] = SDLK_UNKNOWN;
    joueur->attente = 0;
    for (int type : {APPUI, RELACHE}) {
        etre_gere_touche(joueur, SDLK_UNKNOWN, type);
        EXPECT_EQ(joueur->animation, MARCHE);
        EXPECT_EQ(joueur->direction, BAS);
        EXPECT_EQ(joueur->arrete, 1);
        EXPECT_EQ(joueur->etat_touches[HAUT], SDL_KEYUP);
        EXPECT_EQ(joueur->roquettes.nombre, 1);
    }
    // Holding down and right, facing right: a release of code 0 is not one of up, so he does
    // not look for a held key again (which would turn him down).
    envoie(joueur, {bas(APPUI), droite(APPUI)});
    etre_gere_touche(joueur, SDLK_UNKNOWN, RELACHE);
    EXPECT_EQ(joueur->direction, DROITE);
    EXPECT_EQ(joueur->etat_touches[HAUT], SDL_KEYUP);
}

TEST_F(Etre, OnlyKeyDownsAndKeyUpsAct)
{
    for (int type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_QUIT, SDL_ACTIVEEVENT}) {
        etre_gere_touche(joueur, SDLK_q, type);
        etre_gere_touche(joueur, SDLK_LCTRL, type);
        EXPECT_EQ(joueur->direction, BAS) << type;
        EXPECT_EQ(joueur->arrete, 1) << type;
        EXPECT_EQ(joueur->animation, MARCHE) << type;
        EXPECT_EQ(joueur->etat_touches[GAUCHE], SDL_KEYUP) << type;
    }
}

TEST_F(Etre, KeyDownsAreIgnoredUnlessWalking)
{
    for (int animation : {TIR, BLESSURE, MORT}) {
        SetUp();
        joueur->animation = animation;
        joueur->image = 0;
        joueur->arrete = 0;
        joueur->attente = 7;
        envoie(joueur, {gauche(APPUI), {SDLK_TAB, APPUI}, {SDLK_LCTRL, APPUI}});
        EXPECT_EQ(joueur->etat_touches[GAUCHE], SDL_KEYUP) << animation;
        EXPECT_EQ(joueur->direction, BAS) << animation;
        EXPECT_EQ(joueur->attente, 7) << animation;
        EXPECT_EQ(joueur->animation, animation);
        EXPECT_EQ(joueur->bombes.nombre, 1);
        // A release is still recorded, and changes nothing else.
        joueur->etat_touches[DROITE] = SDL_KEYDOWN;
        etre_gere_touche(joueur, SDLK_d, RELACHE);
        EXPECT_EQ(joueur->etat_touches[DROITE], SDL_KEYUP);
        EXPECT_EQ(joueur->arrete, 0);
        EXPECT_EQ(joueur->attente, 7);
        etre_initialise(joueur, 0);
    }
}

TEST_F(Etre, DropKeyWithoutBombDoesNothingWithOneSkipsAStep)
{
    sur_case(2, 2, 1);
    joueur->bombes.nombre = 0;
    joueur->attente = 0;
    etre_gere_touche(joueur, SDLK_TAB, APPUI);
    EXPECT_EQ(joueur->attente, 0);
    EXPECT_EQ(tab_jeu_case(2, 2).genre, CASE_ETRE);

    // A quick bomb, so that it is over before the next test; it waits for the lock to tick.
    Verrou verrou;
    joueur->bombes = {1, 1, 5};
    etre_gere_touche(joueur, SDLK_TAB, APPUI);
    EXPECT_EQ(joueur->attente, 1);
    EXPECT_EQ(tab_jeu_case(2, 2).genre, CASE_BOMBE);
    EXPECT_EQ(joueur->bombes.nombre, 0);
}

TEST_F(Etre, RocketLeavesAtTheFourthStepAfterTheFireKey)
{
    // Column 2 is free down to the border with this setting.
    sur_case(2, 2, 1);
    etre_gere_touche(joueur, SDLK_LCTRL, APPUI);
    EXPECT_EQ(joueur->animation, TIR);
    EXPECT_EQ(joueur->attente, 3);
    EXPECT_EQ(joueur->arrete, 0);
    std::vector<int> images;
    std::vector<int> resultats;
    for (int pas = 1; pas <= 6; ++pas) {
        resultats.push_back(etre_anime(joueur));
        Verrou verrou;
        images.push_back(joueur->animation == TIR ? joueur->image : -1);
        if (pas == 3) EXPECT_EQ(joueur->roquettes.nombre, 1);
        if (pas == 4) EXPECT_EQ(joueur->roquettes.nombre, 0);
    }
    EXPECT_EQ(resultats, (std::vector<int>{2, 2, 2, 1, 2, 1}));
    EXPECT_EQ(images, (std::vector<int>{0, 0, 0, 1, 1, -1}));
    Verrou verrou;
    EXPECT_EQ(joueur->animation, MARCHE);
    EXPECT_EQ(joueur->arrete, 1);
}

TEST_F(Etre, HitBeforeTheFourthStepCutsTheFiringOff)
{
    sur_case(2, 2, 1);
    etre_gere_touche(joueur, SDLK_LCTRL, APPUI);
    anime(joueur, 2);
    etre_blesse(joueur, -10);
    anime(joueur, 12);
    EXPECT_EQ(joueur->animation, MARCHE);
    EXPECT_EQ(joueur->roquettes.nombre, 1);
    EXPECT_EQ(roquette_en_vol(), 0);
}

// ---------------------------------------------------------------------------------------------
// Walking

TEST_F(Etre, WalkingStepsTenPixelsAndThreeWhenSlowed)
{
    struct Cas {
        Evenement touche;
        int ralenti;
        int dx;
        int dy;
    };
    const Cas cas[] = {{bas(APPUI), 0, 0, 10},  {droite(APPUI), 0, 10, 0},
                       {haut(APPUI), 0, 0, -10}, {gauche(APPUI), 0, -10, 0},
                       {bas(APPUI), 1, 0, 3},   {gauche(APPUI), 1, -3, 0}};
    for (const Cas &c : cas) {
        SetUp();
        joueur->deplacement = pas_libre;
        joueur->ralenti = c.ralenti;
        etre_place(joueur, 4, 4);
        envoie(joueur, {c.touche});
        EXPECT_EQ(etre_anime(joueur), 2);  // one step of wait, turned or not
        const int x = joueur->position.x;
        const int y = joueur->position.y;
        for (int pas = 1; pas <= 3; ++pas) {
            EXPECT_EQ(etre_anime(joueur), 1);
            EXPECT_EQ(joueur->position.x, x + pas * c.dx) << c.touche.first;
            EXPECT_EQ(joueur->position.y, y + pas * c.dy) << c.touche.first;
            EXPECT_EQ(joueur->image, pas % 4);
        }
    }
}

TEST_F(Etre, RefusedStepStillTreadsOnTheSpot)
{
    joueur->deplacement = pas_refuse;
    envoie(joueur, {bas(APPUI)});
    anime(joueur, 1);
    for (int pas = 1; pas <= 5; ++pas) {
        EXPECT_EQ(etre_anime(joueur), 0);
        EXPECT_EQ(joueur->position.y, 100);
        EXPECT_EQ(joueur->position.x, 55);
        EXPECT_EQ(joueur->image, pas % 4);
    }
}

TEST_F(Etre, StandingOrWaitingMovesNothing)
{
    joueur->attente = 3;
    EXPECT_EQ(anime(joueur, 4), (std::vector<int>{2, 2, 2, 2}));
    EXPECT_EQ(joueur->attente, 3);  // standing still keeps the wait
    joueur->arrete = 0;
    EXPECT_EQ(anime(joueur, 3), (std::vector<int>{2, 2, 2}));
    EXPECT_EQ(joueur->attente, 0);
    EXPECT_EQ(joueur->position.y, 100);
}

TEST_F(Etre, WalkingAgainstAPillarSettlesAgainstTheColumnsSide)
{
    // With pillar setting 0, cells (2, 2) and (4, 2) are pillars and (3, 2) is free. A refused
    // step leaves the walker against the side it walked towards, wherever in the column it was.
    struct Cas {
        int x;
        Evenement touche;
        std::vector<int> xs;
    };
    const Cas cas[] = {{155, droite(APPUI), {158, 158, 158, 158, 158}},
                       {150, droite(APPUI), {160, 158, 158}},
                       {155, gauche(APPUI), {150, 150, 150}},
                       {158, gauche(APPUI), {150, 150, 150}}};
    for (const Cas &c : cas) {
        SetUp();
        sur_case(3, 2, 0);
        ASSERT_EQ(joueur->position.x, 155);
        joueur->position.x = static_cast<Sint16>(c.x);
        envoie(joueur, {c.touche});
        anime(joueur, 1);  // the turn's wait
        std::vector<int> xs;
        for (size_t i = 0; i < c.xs.size(); ++i) {
            etre_anime(joueur);
            xs.push_back(joueur->position.x);
            EXPECT_EQ(joueur->position.y, 100);
        }
        EXPECT_EQ(xs, c.xs) << "from x " << c.x << ", key " << c.touche.first;
        EXPECT_EQ(tab_jeu_case(3, 2).genre, CASE_ETRE);
        EXPECT_EQ(tab_jeu_case(3, 2).objet, joueur);
    }
}

TEST_F(Etre, WalkerIsRecordedInTheCellHisRoundedPositionReaches)
{
    // Column 2 is free from row 2 down with pillar setting 1.
    sur_case(2, 2, 1);
    envoie(joueur, {bas(APPUI)});
    anime(joueur, 1);
    std::vector<int> rangees;
    for (int pas = 0; pas < 5; ++pas) {
        EXPECT_EQ(etre_anime(joueur), 1);
        rangees.push_back(joueur->case_y);
    }
    // y 110, 120 stay in row 2; 130 rounds to row 3.
    EXPECT_EQ(rangees, (std::vector<int>{2, 2, 3, 3, 3}));
    EXPECT_EQ(tab_jeu_case(2, 2).genre, CASE_VIDE);
    EXPECT_EQ(tab_jeu_case(2, 3).genre, CASE_ETRE);
    EXPECT_EQ(tab_jeu_case(2, 3).objet, joueur);
}

TEST_F(Etre, KeyStatesAreReadBackFromTheKeyboard)
{
    Uint8 *clavier = SDL_GetKeyState(nullptr);
    joueur->deplacement = pas_libre;
    envoie(joueur, {droite(APPUI), bas(APPUI)});
    ASSERT_EQ(joueur->direction, BAS);
    // While a box was open, down was let go and only right is held now.
    clavier[SDLK_s] = 0;
    clavier[SDLK_d] = 1;
    etre_releve_touches(joueur);
    EXPECT_EQ(joueur->etat_touches[BAS], SDL_KEYUP);
    EXPECT_EQ(joueur->etat_touches[DROITE], SDL_KEYDOWN);
    EXPECT_EQ(joueur->direction, DROITE);
    EXPECT_EQ(joueur->arrete, 0);
    // Then right too: he stops.
    clavier[SDLK_d] = 0;
    etre_releve_touches(joueur);
    EXPECT_EQ(joueur->etat_touches[DROITE], SDL_KEYUP);
    EXPECT_EQ(joueur->arrete, 1);
    // Standing, as at a round's start, he stays so whatever was let go.
    envoie(joueur, {bas(APPUI), droite(APPUI)});
    etre_initialise(joueur, 1);
    clavier[SDLK_d] = 1;
    etre_releve_touches(joueur);
    clavier[SDLK_d] = 0;
    EXPECT_EQ(joueur->etat_touches[BAS], SDL_KEYUP);
    EXPECT_EQ(joueur->etat_touches[DROITE], SDL_KEYDOWN);
    EXPECT_EQ(joueur->arrete, 1);
    EXPECT_EQ(joueur->direction, BAS);
    // An empty field or a code beyond the keyboard is never held.
    touches[GAUCHE] = SDLK_UNKNOWN;
    touches[HAUT] = SDLK_LAST + 40;
    joueur->etat_touches[GAUCHE] = SDL_KEYDOWN;
    clavier[SDLK_UNKNOWN] = 1;
    etre_releve_touches(joueur);
    clavier[SDLK_UNKNOWN] = 0;
    EXPECT_EQ(joueur->etat_touches[GAUCHE], SDL_KEYUP);
    EXPECT_EQ(joueur->etat_touches[HAUT], SDL_KEYUP);
}

// ---------------------------------------------------------------------------------------------
// Two beings meeting

constexpr int SANS_PILIER = 2;  // a pillar setting that lays none

// Player I walking left from (6, 5) and player II walking down from (5, 4), one step each in turn,
// after the step that each waits: both on their way into (5, 5), with player II there first.
void croisement_au_coin()
{
    Verrou verrou;
    tab_jeu_initialise(SANS_PILIER);
    etre_place(joueur, 6, 5);
    etre_place(banc::autre, 5, 4);
    etre_gere_touche(joueur, SDLK_q, APPUI);
    etre_gere_touche(banc::autre, SDLK_KP2, APPUI);
    etre_anime(joueur);
    etre_anime(banc::autre);
}

// Player I's leading point looks at (5, 5) at his first step, while it is still empty; player II
// rounds into it at his third. Player I's fourth step, which would round him into it too, is
// refused: he settles flush with the left edge of his own column, still recorded there.
TEST_F(Etre, PlayersCrossingAtACornerNeverShareACell)
{
    type_etre *autre = banc::autre;
    {
        // The bomb below ticks only once the cells have been looked at.
        Verrou verrou;
        croisement_au_coin();
        std::vector<int> xs;
        std::vector<int> ys;
        for (int pas = 0; pas < 5; ++pas) {
            etre_anime(joueur);
            xs.push_back(joueur->position.x);
            etre_anime(autre);
            ys.push_back(autre->position.y);
        }
        EXPECT_EQ(xs, (std::vector<int>{295, 285, 275, 300, 300}));
        EXPECT_EQ(ys, (std::vector<int>{210, 220, 230, 240, 250}));
        EXPECT_EQ(joueur->case_x, 6);
        EXPECT_EQ(tab_jeu_case(6, 5).genre, CASE_ETRE);
        EXPECT_EQ(tab_jeu_case(6, 5).objet, joueur);
        EXPECT_EQ(tab_jeu_case(5, 5).genre, CASE_ETRE);
        EXPECT_EQ(tab_jeu_case(5, 5).objet, autre);

        // His bomb goes on his own cell and leaves player II's record alone.
        joueur->bombes = {1, 1, 5};
        etre_gere_touche(joueur, SDLK_TAB, APPUI);
        EXPECT_EQ(tab_jeu_case(6, 5).genre, CASE_BOMBE);
        EXPECT_EQ(tab_jeu_case(5, 5).objet, autre);
    }
    ASSERT_TRUE(attend(plus_rien_en_cours));
    Verrou verrou;
    // He stood on it; its flame to the left found player II where he stands.
    EXPECT_EQ(joueur->energie, 50);
    EXPECT_EQ(autre->energie, 75);
    EXPECT_EQ(tab_jeu_case(6, 5).genre, CASE_ETRE);
    EXPECT_EQ(tab_jeu_case(6, 5).objet, joueur);
}

// The same meeting, but player II lays a bomb as soon as he stands in (5, 5): player I's next step
// would round him onto it, beside player II, and is refused. Player II then steps off it upwards
// and is recorded where he goes.
TEST_F(Etre, WalkerIsRefusedTheCellWhereAnotherHasJustLaidABomb)
{
    type_etre *autre = banc::autre;
    {
        Verrou verrou;
        croisement_au_coin();
        for (int pas = 0; pas < 3; ++pas) {
            etre_anime(joueur);
            etre_anime(autre);
        }
        ASSERT_EQ(joueur->position.x, 275);
        ASSERT_EQ(autre->case_y, 5);
        autre->bombes = {1, 1, 5};
        etre_gere_touche(autre, SDLK_KP_ENTER, APPUI);
        ASSERT_EQ(tab_jeu_case(5, 5).genre, CASE_BOMBE);

        EXPECT_EQ(etre_anime(joueur), 0);
        EXPECT_EQ(joueur->position.x, 300);
        EXPECT_EQ(joueur->case_x, 6);
        EXPECT_EQ(tab_jeu_case(6, 5).genre, CASE_ETRE);
        EXPECT_EQ(tab_jeu_case(6, 5).objet, joueur);

        etre_gere_touche(autre, SDLK_KP2, RELACHE);
        etre_gere_touche(autre, SDLK_KP8, APPUI);
        anime(autre, 2);  // the turn's wait, then one step up
        EXPECT_EQ(autre->position.y, 220);
        EXPECT_EQ(autre->case_y, 4);
        EXPECT_EQ(tab_jeu_case(5, 4).genre, CASE_ETRE);
        EXPECT_EQ(tab_jeu_case(5, 4).objet, autre);
        EXPECT_EQ(tab_jeu_case(5, 5).genre, CASE_BOMBE);
    }
    ASSERT_TRUE(attend(plus_rien_en_cours));
    Verrou verrou;
    // Its flames found both where they stand, up and to the right; its owner, off it, takes no 50.
    EXPECT_EQ(autre->energie, 75);
    EXPECT_EQ(joueur->energie, 75);
    EXPECT_EQ(tab_jeu_case(5, 5).genre, CASE_VIDE);
}

enum Qui { JOUEUR_I, JOUEUR_II, MONSTRE };
const char *const noms_qui[] = {"player I", "player II", "a monster"};

struct Depart {
    int x;
    int y;
    int direction;  // -1: stands still
};

// A being of the meeting table on its start cell: a player walks while his key is held; a
// monster is a copy of the model without a thread of its own, stepped as its thread steps it.
class Marcheur {
public:
    Marcheur(Qui qui, const Depart &depart, int ralenti) : immobile(depart.direction < 0)
    {
        Verrou verrou;
        if (qui == MONSTRE) {
            etre = etre_duplique(monstre_modele_acces(), depart.x, depart.y);
            copie = true;
            if (!immobile) etre_tourne(etre, depart.direction);
        } else {
            etre = qui == JOUEUR_I ? joueur : banc::autre;
            etre_initialise(etre, 0);
            for (Sint32 &etat : etre->etat_touches) etat = SDL_KEYUP;
            etre_place(etre, depart.x, depart.y);
            if (!immobile) etre_gere_touche(etre, etre->touches[depart.direction], APPUI);
        }
        // Out of reach of death, so that every flame below still hurts.
        etre->energie = 1000;
        etre->ralenti = ralenti;
    }
    ~Marcheur()
    {
        if (!copie) return;
        Verrou verrou;
        etre_efface(etre);
        etre_libere(etre);
    }
    Marcheur(const Marcheur &) = delete;
    Marcheur &operator=(const Marcheur &) = delete;

    // One step; fails when the step was refused and the walker did not settle as a refused
    // walker must.
    ::testing::AssertionResult pas()
    {
        if (immobile) return ::testing::AssertionSuccess();
        const SDL_Rect avant = etre->position;
        const int direction = etre->direction;
        const int resultat = etre_anime(etre);
        const ::testing::AssertionResult verdict =
            resultat == 0 ? cale_apres_refus(avant, direction) : ::testing::AssertionSuccess();
        // What a monster's thread does after each step: a quarter turn when refused or standing.
        if (copie && (resultat == 0 || etre->arrete))
            etre_tourne(etre, (etre->direction + 1) % ETRE_NB_DIRECTIONS);
        return verdict;
    }

    type_etre *etre = nullptr;

private:
    // Refused from where it stood: sideways against the side of its own column that it walked
    // towards (flush left, or its last column 2 pixels before the right edge) at the same
    // height; up or down on its own row's top in the same column.
    ::testing::AssertionResult cale_apres_refus(const SDL_Rect &avant, int direction) const
    {
        const int colonne = (avant.x + 25) / 50;
        const int rangee = (avant.y + 25) / 50;
        int x = avant.x;
        int y = avant.y;
        if (direction == GAUCHE) x = colonne * 50;
        if (direction == DROITE) x = colonne * 50 + 48 - etre->position.w;
        if (direction == BAS || direction == HAUT) y = rangee * 50;
        if (etre->position.x == x && etre->position.y == y) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "refused walking " << direction << " from (" << avant.x << ", " << avant.y
               << "), it settled at (" << etre->position.x << ", " << etre->position.y
               << ") instead of (" << x << ", " << y << ")";
    }

    bool copie = false;
    bool immobile;
};

// The cell a being stands in: its pixel position divided by 50, rounded half up.
std::pair<int, int> case_occupee(const type_etre *etre)
{
    return {(etre->position.x + 25) / 50, (etre->position.y + 25) / 50};
}

// No cell holds both, each is recorded in the cell it stands in, and a flame on that cell hurts
// that one and not the other.
::testing::AssertionResult chacun_dans_sa_case(type_etre *a, type_etre *b)
{
    Verrou verrou;
    type_etre *const etres[2] = {a, b};
    const auto [ax, ay] = case_occupee(a);
    if (case_occupee(b) == std::make_pair(ax, ay))
        return ::testing::AssertionFailure() << "both stand in (" << ax << ", " << ay << ")";
    for (int i = 0; i < 2; ++i) {
        const auto [x, y] = case_occupee(etres[i]);
        const type_case &c = tab_jeu_case(x, y);
        if (c.genre != CASE_ETRE || c.objet != etres[i])
            return ::testing::AssertionFailure()
                   << (i == 0 ? "the first" : "the second") << " stands in (" << x << ", " << y
                   << ") without being recorded there";
        // The flame's hurt is undone at once, so that the walk goes on as if it had not come.
        const type_etre avant[2] = {*a, *b};
        tab_jeu_flamme(x, y);
        const int perte = avant[i].energie - etres[i]->energie;
        const int perte_autre = avant[1 - i].energie - etres[1 - i]->energie;
        *a = avant[0];
        *b = avant[1];
        if (perte != 25 || perte_autre != 0)
            return ::testing::AssertionFailure()
                   << "a flame on (" << x << ", " << y << ") took " << perte << " from the being "
                   << "there and " << perte_autre << " from the other";
    }
    return ::testing::AssertionSuccess();
}

struct Maniere {
    const char *nom;
    Depart a;
    Depart b;
    int bloc_x;  // a limestone block that stops the one in front, or -1
    int bloc_y;
};

const Maniere manieres[] = {
    {"head-on along a row", {7, 5, GAUCHE}, {3, 5, DROITE}, -1, -1},
    {"head-on along a column", {5, 7, HAUT}, {5, 3, BAS}, -1, -1},
    {"crossing at a corner, left and down", {6, 5, GAUCHE}, {5, 4, BAS}, -1, -1},
    {"crossing at a corner, up and right", {5, 6, HAUT}, {4, 5, DROITE}, -1, -1},
    {"one right behind the other along a row", {8, 5, GAUCHE}, {7, 5, GAUCHE}, 3, 5},
    {"one right behind the other up a column", {5, 8, HAUT}, {5, 7, HAUT}, 5, 3},
    {"towards one standing, along a row", {7, 5, GAUCHE}, {5, 5, -1}, -1, -1},
    {"towards one standing, down a column", {5, 2, BAS}, {5, 5, -1}, -1, -1},
};

// The two walk in turn, a step each, every rule checked after every step; they must have come
// next to each other on the way.
::testing::AssertionResult promenade(const Maniere &m, Qui qui_a, Qui qui_b, int ralenti_a,
                                     int ralenti_b)
{
    {
        Verrou verrou;
        tab_jeu_initialise(SANS_PILIER);
        if (m.bloc_x >= 0) banc::met_obstacle(m.bloc_x, m.bloc_y, OBSTACLE_CALCAIRE);
    }
    Marcheur a(qui_a, m.a, ralenti_a);
    Marcheur b(qui_b, m.b, ralenti_b);
    const int tours = ralenti_a || ralenti_b ? 90 : 30;
    bool voisins = false;
    for (int tour = 1; tour <= tours; ++tour) {
        for (Marcheur *qui : {&a, &b}) {
            const ::testing::AssertionResult cale = qui->pas();
            if (!cale)
                return ::testing::AssertionFailure()
                       << "round " << tour << ", " << (qui == &a ? "the first" : "the second")
                       << ": " << cale.message();
            const ::testing::AssertionResult verdict = chacun_dans_sa_case(a.etre, b.etre);
            if (!verdict)
                return ::testing::AssertionFailure()
                       << "round " << tour << ", after " << (qui == &a ? "the first" : "the second")
                       << "'s step: " << verdict.message();
        }
        Verrou verrou;
        const auto [ax, ay] = case_occupee(a.etre);
        const auto [bx, by] = case_occupee(b.etre);
        voisins = voisins || std::abs(ax - bx) + std::abs(ay - by) == 1;
    }
    if (!voisins) return ::testing::AssertionFailure() << "they never came next to each other";
    return ::testing::AssertionSuccess();
}

TEST_F(Etre, MeetingBeingsNeverShareACellAndEachIsRecordedWhereItStands)
{
    const std::pair<Qui, Qui> paires[] = {
        {JOUEUR_I, JOUEUR_II}, {JOUEUR_I, MONSTRE}, {MONSTRE, JOUEUR_II}, {MONSTRE, MONSTRE}};
    // Slowed or not: the first, the second.
    const std::pair<int, int> allures[] = {{0, 0}, {1, 1}, {0, 1}};
    for (const Maniere &m : manieres)
        for (const auto &[qui_a, qui_b] : paires)
            for (const auto &[ralenti_a, ralenti_b] : allures)
                EXPECT_TRUE(promenade(m, qui_a, qui_b, ralenti_a, ralenti_b))
                    << m.nom << ", " << noms_qui[qui_a] << (ralenti_a ? " slowed" : "")
                    << " and " << noms_qui[qui_b] << (ralenti_b ? " slowed" : "");
}

// ---------------------------------------------------------------------------------------------
// Energy, score, lives, hurt and death

TEST_F(Etre, EnergyChangesAndTheirResults)
{
    struct Cas {
        int avant;
        int change;
        int apres;
        int vivant;
        const char *affiche;
    };
    const Cas cas[] = {{100, 25, 125, 1, "125%"}, {25, -25, 0, 0, "0%"},
                       {10, -15, -5, 0, "-5%"},   {-5, 10, 5, 1, "5%"},
                       {1, 0, 1, 1, "1%"}};
    for (const Cas &c : cas) {
        joueur->energie = c.avant;
        EXPECT_EQ(etre_ajoute_energie(joueur, c.change), c.vivant) << c.avant << c.change;
        EXPECT_EQ(joueur->energie, c.apres);
        EXPECT_TRUE(banc::texte_a(banc::ecran, 870, 175, c.affiche)) << c.affiche;
    }
}

TEST_F(Etre, BeingWithoutPanelChangesEnergyWithoutWriting)
{
    type_etre *sans_panneau = etre_duplique(joueur, 5, 5);
    sans_panneau->panneau[0].x = -1;
    SDL_Surface *avant = banc::copie(banc::ecran);
    EXPECT_EQ(etre_ajoute_energie(sans_panneau, -30), 1);
    EXPECT_EQ(sans_panneau->energie, 70);
    EXPECT_TRUE(banc::zone_egale(avant, banc::ecran, 0, 0, 1000, 650));
    SDL_FreeSurface(avant);
    etre_efface(sans_panneau);
    etre_libere(sans_panneau);
}

TEST_F(Etre, ScoreIsWrittenAndTheFaceReacts)
{
    EXPECT_TRUE(visage_reagit([] { etre_ajoute_score(joueur, 500); }));
    EXPECT_EQ(joueur->score, 500);
    EXPECT_TRUE(banc::texte_a(banc::ecran, 870, 217, "500"));
    etre_ajoute_score(joueur, 50);
    EXPECT_TRUE(banc::texte_a(banc::ecran, 870, 217, "550"));
}

TEST_F(Etre, LosingALifeReportsTheLostGame)
{
    const std::pair<int, int> cas[] = {{5, 0}, {1, 0}, {0, 1}, {-1, 1}};
    for (const auto &[vies, perdu] : cas) {
        joueur->vies = vies;
        EXPECT_EQ(etre_perd_vie(joueur), perdu) << vies;
        EXPECT_EQ(joueur->vies, vies - 1);
        EXPECT_TRUE(banc::texte_a(banc::ecran, 870, 259, std::to_string(vies - 1).c_str()));
    }
}

TEST_F(Etre, CountersAreWrittenAndErasedOnThePanel)
{
    joueur->score = 1250;
    joueur->vies = 3;
    etre_affiche_compteurs(joueur);
    EXPECT_TRUE(banc::texte_a(banc::ecran, 870, 175, "100%"));
    EXPECT_TRUE(banc::texte_a(banc::ecran, 870, 217, "1250"));
    EXPECT_TRUE(banc::texte_a(banc::ecran, 870, 259, "3"));
    etre_efface_compteurs(joueur);
    for (const type_position &p : panneau_joueur1)
        EXPECT_TRUE(banc::zone_egale(banc::ecran, banc::fond, p.x, p.y, 75, 16));
}

TEST_F(Etre, HurtSkipsFiveStepsAndWalksOnAtTheSixth)
{
    const int plaintes = son_demandes(SON_PLAINTE);
    envoie(joueur, {droite(APPUI)});
    joueur->attente = 0;
    joueur->position.x = 61;  // mid-step: the hurt puts him back on his cell
    EXPECT_TRUE(visage_reagit([] { etre_blesse(joueur, -20); }));
    EXPECT_EQ(son_demandes(SON_PLAINTE), plaintes + 1);
    EXPECT_EQ(joueur->energie, 80);
    EXPECT_EQ(joueur->animation, BLESSURE);
    EXPECT_EQ(joueur->position.x, 55);
    EXPECT_EQ(joueur->position.y, 100);
    EXPECT_TRUE(banc::texte_a(banc::ecran, 870, 175, "80%"));
    EXPECT_EQ(anime(joueur, 5), (std::vector<int>{2, 2, 2, 2, 2}));
    EXPECT_EQ(joueur->animation, BLESSURE);
    EXPECT_EQ(etre_anime(joueur), 1);
    EXPECT_EQ(joueur->animation, MARCHE);
    EXPECT_EQ(joueur->image, 0);
    // Right was held since before the hit: he walks on that way.
    EXPECT_EQ(joueur->direction, DROITE);
    EXPECT_EQ(joueur->arrete, 0);
}

TEST_F(Etre, HurtEndsStandingWhenNoKeyIsHeld)
{
    etre_blesse(joueur, -20);
    anime(joueur, 6);
    EXPECT_EQ(joueur->animation, MARCHE);
    EXPECT_EQ(joueur->arrete, 1);
    EXPECT_EQ(joueur->attente, 1);
}

TEST_F(Etre, DeathShowsItsPicturesAtSteps11To17AndEndsAt19)
{
    const int plaintes = son_demandes(SON_PLAINTE);
    const int morts = son_demandes(SON_MORT0);
    joueur->energie = 25;
    EXPECT_TRUE(visage_reagit([] { etre_blesse(joueur, -25); }));
    EXPECT_EQ(son_demandes(SON_PLAINTE), plaintes + 1);
    EXPECT_EQ(son_demandes(SON_MORT0), morts + 1);
    EXPECT_EQ(joueur->energie, 0);
    EXPECT_EQ(joueur->animation, MORT);
    EXPECT_EQ(joueur->attente, 10);
    EXPECT_TRUE(banc::texte_a(banc::ecran, 870, 175, "0%"));

    std::vector<int> changements;
    int image = joueur->image;
    for (int pas = 1; pas <= 19; ++pas) {
        const int resultat = etre_anime(joueur);
        EXPECT_EQ(resultat, joueur->image != image || joueur->animation == MARCHE ? 1 : 2)
            << pas;
        if (joueur->image != image) changements.push_back(pas);
        image = joueur->image;
        if (pas < 19) EXPECT_EQ(joueur->animation, MORT) << pas;
    }
    EXPECT_EQ(changements, (std::vector<int>{11, 13, 15, 17, 19}));
    EXPECT_EQ(joueur->animation, MARCHE);
    EXPECT_EQ(joueur->image, 0);
    // Out of energy and standing still: dead for the round rule.
    EXPECT_EQ(joueur->arrete, 1);
}

TEST_F(Etre, HitAtExactlyZeroHurtsAgainBelowZeroNothing)
{
    joueur->energie = 25;
    etre_blesse(joueur, -25);
    anime(joueur, 13);
    ASSERT_EQ(joueur->image, 2);

    int plaintes = son_demandes(SON_PLAINTE);
    int morts = son_demandes(SON_MORT0);
    etre_blesse(joueur, -25);
    EXPECT_EQ(son_demandes(SON_PLAINTE), plaintes + 1);
    EXPECT_EQ(son_demandes(SON_MORT0), morts + 1);
    EXPECT_EQ(joueur->energie, -25);
    EXPECT_EQ(joueur->animation, MORT);
    EXPECT_EQ(joueur->image, 0);
    EXPECT_EQ(joueur->attente, 10);
    EXPECT_TRUE(banc::texte_a(banc::ecran, 870, 175, "-25%"));

    anime(joueur, 4);
    plaintes = son_demandes(SON_PLAINTE);
    morts = son_demandes(SON_MORT0);
    SDL_Surface *avant = nullptr;
    EXPECT_FALSE(visage_reagit([&avant] {
        avant = banc::copie(banc::ecran);
        etre_blesse(joueur, -25);
    }));
    EXPECT_EQ(son_demandes(SON_PLAINTE), plaintes);
    EXPECT_EQ(son_demandes(SON_MORT0), morts);
    EXPECT_EQ(joueur->energie, -25);
    EXPECT_EQ(joueur->attente, 6);
    EXPECT_TRUE(banc::zone_egale(avant, banc::ecran, 0, 0, 1000, 650));
    SDL_FreeSurface(avant);
}

TEST_F(Etre, HurtsFromAnotherThreadKeepThePictureIndexValid)
{
    joueur->deplacement = pas_libre;
    envoie(joueur, {droite(APPUI)});
    std::atomic<bool> fin{false};
    std::thread blesseur([&] {
        while (!fin) {
            etre_blesse(joueur, -1);
            etre_ajoute_energie(joueur, 1);
            std::this_thread::yield();
        }
    });
    int hors = 0;
    for (int pas = 0; pas < 3000; ++pas) {
        etre_anime(joueur);
        Verrou verrou;
        const type_etre &e = *joueur;
        if (e.image < 0 || e.image >= e.animations[e.animation].nb_images) ++hors;
        if (e.position.x > 700) etre_place(joueur, 1, 2);
    }
    fin = true;
    blesseur.join();
    EXPECT_EQ(hors, 0);
}

// ---------------------------------------------------------------------------------------------
// Presentation pose

int direction_montree(int x, int y)
{
    for (int d = 0; d < ETRE_NB_DIRECTIONS; ++d) {
        SDL_Surface *attendu = banc::copie(banc::fond);
        SDL_Rect ici{static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
        SDL_UpperBlit(image_de(joueur, TIR, d, 1), nullptr, attendu, &ici);
        const bool meme = banc::zone_egale(attendu, banc::ecran, x, y, 50, 50);
        SDL_FreeSurface(attendu);
        if (meme) return d;
    }
    return -1;
}

TEST_F(Etre, PresentationShowsTheSecondFiringPictureOfARandomDirection)
{
    for (unsigned graine : {3u, 11u}) {
        srand(graine);
        const int tiree = hasard(4);
        srand(graine);
        const int mort1 = son_demandes(SON_MORT1);
        const SDL_Rect avant = joueur->position;
        etre_presente(joueur, 900, 185);
        EXPECT_EQ(son_demandes(SON_MORT1), mort1 + 1);
        EXPECT_EQ(direction_montree(900, 185), tiree) << graine;
        EXPECT_EQ(joueur->animation, MARCHE);
        EXPECT_EQ(joueur->image, 0);
        EXPECT_EQ(joueur->direction, BAS);
        EXPECT_EQ(joueur->position.x, avant.x);
        EXPECT_EQ(joueur->position.y, avant.y);
        EXPECT_EQ(joueur->source.w, 50);
    }
}

}  // namespace
