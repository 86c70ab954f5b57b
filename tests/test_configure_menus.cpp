// The configuration menus driven as a player drives them: key presses pushed into SDL's queue,
// the real boxes, and the screen read back where the texts must show.
#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <string>
#include <vector>

#include "coquille_ecran.h"
#include "dynoclast.h"
#include "gst_caracteres.h"
#include "gst_configure.h"
#include "gst_dialogue.h"
#include "gst_divers.h"
#include "gst_sons.h"

namespace {

using coquille::Etape;
using coquille::Observateur;
using coquille::Texte;

// Does nothing and returns; it stands in as the redraw callback that SetUp hands to the dialogue
// code, so nothing is drawn over the plain background made there.
void sans_redessin(const SDL_Rect *) {}

// The boxes need the window, the background, the sounds and the font: made once per program.
class Ecran : public ::testing::Environment {
public:
    // The order matters: the lock is created before it is first taken, SDL is up before the video
    // mode is set, and the screen comes before the surfaces that copy its format. A failed ASSERT
    // returns from SetUp at once, so the later steps do not run on a null surface.
    void SetUp() override
    {
        verrou_cree();
        Verrou verrou;
        ASSERT_NE(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO), -1);
        ecran = SDL_SetVideoMode(1000, 650, 16, 0);
        ASSERT_NE(ecran, nullptr);
        const SDL_PixelFormat *f = ecran->format;
        // Depth and masks come from the screen itself, so the blits between these surfaces need no
        // pixel conversion.
        fond = SDL_CreateRGBSurface(SDL_HWSURFACE, 1000, 650, f->BitsPerPixel, f->Rmask, f->Gmask,
                                    f->Bmask, f->Amask);
        ASSERT_NE(fond, nullptr);
        SDL_FillRect(fond, nullptr, SDL_MapRGB(fond->format, 20, 40, 30));
        SDL_UpperBlit(fond, nullptr, ecran, nullptr);
        // A second copy of the plain background, taken before any box has been opened. The pointer
        // is handed to fond_pur_fixe and is not freed here.
        SDL_Surface *pur = SDL_CreateRGBSurface(SDL_HWSURFACE, 1000, 650, f->BitsPerPixel,
                                                f->Rmask, f->Gmask, f->Bmask, f->Amask);
        ASSERT_NE(pur, nullptr);
        SDL_UpperBlit(fond, nullptr, pur, nullptr);
        fond_pur_fixe(pur);
        son_cree(128);
        dialogue_cree(ecran, fond);
        dialogue_fixe_redessin_fond(sans_redessin);
        car_cree(ecran, fond);
    }
};

// A namespace-scope initialiser runs before the tests start, which is when googletest must learn
// of an environment. Googletest takes ownership of the object, so it must not be deleted here.
const auto *const environnement = ::testing::AddGlobalTestEnvironment(new Ecran);

// Relies on SDL giving the digit keys their ASCII codes: "60" becomes SDLK_6 then SDLK_0. No Enter
// is added, so a caller that wants the number confirmed must append ENTREE. An empty text gives no
// key.
std::vector<SDLKey> chiffres(const char *texte)
{
    std::vector<SDLKey> touches;
    for (const char *c = texte; *c != '\0'; ++c) touches.push_back(static_cast<SDLKey>(*c));
    return touches;
}

// Joins the pieces in the order given, so a whole dialogue can be written as typed:
// suite({chiffres("7"), ECHAP}) is the key 7, then Escape.
std::vector<SDLKey> suite(std::initializer_list<std::vector<SDLKey>> morceaux)
{
    std::vector<SDLKey> touches;
    for (const auto &m : morceaux) touches.insert(touches.end(), m.begin(), m.end());
    return touches;
}

// Zero gives an empty list, which is how the tests stay on a menu's first line. A negative count
// must not be passed: the cast to size_t would turn it into a huge size.
std::vector<SDLKey> fois(SDLKey touche, int n)
{
    return std::vector<SDLKey>(static_cast<size_t>(n), touche);
}

const std::vector<SDLKey> ENTREE = {SDLK_RETURN};
const std::vector<SDLKey> ECHAP = {SDLK_ESCAPE};

class Menus : public ::testing::Test {
protected:
    // Keys left by an earlier test would be read by the next box, and a changed setting would
    // alter its starting values, so both are reset first.
    void SetUp() override
    {
        coquille::vide_evenements();
        config_defauts();
    }

    void TearDown() override
    {
        // Every key pushed must have been used: a box that closed too early leaves some.
        EXPECT_EQ(coquille::vide_evenements(), 0) << "keys left unread in the queue";
        config_defauts();
    }
};

// ---------------------------------------------------------------------------------------------
// One entry box, through config_saisie_valeur.

struct CasSaisie {
    // Serves both as the box's title and as the test's name, so it must be unique and hold just
    // letters, digits and underscores.
    const char *nom;
    Sint32 depart;
    Sint32 min;
    Sint32 max;
    // With SAISIE_TOUCHE the range does not filter the key: the cases pass -1 and 1, yet expect 97
    // to be stored.
    Sint32 type;
    // Must end with a key that closes the box, or the box would go on waiting for input.
    std::vector<SDLKey> touches;
    Sint32 attendu;
};

// Found by googletest through argument-dependent lookup, so a failing case is reported by its name
// and not as raw bytes.
void PrintTo(const CasSaisie &cas, std::ostream *sortie)
{
    *sortie << cas.nom;
}

class Saisie : public Menus, public ::testing::WithParamInterface<CasSaisie> {};

TEST_P(Saisie, StoresOnlyWhatItAccepts)
{
    const CasSaisie &cas = GetParam();
    Sint32 valeur = cas.depart;
    // The keys go in before the call because the box runs inside it and reads them from the queue.
    coquille::pousse_touches(cas.touches);
    config_saisie_valeur(cas.nom, &valeur, cas.min, cas.max, cas.type);
    EXPECT_EQ(valeur, cas.attendu);
}

// An empty field counts as 0: it is stored for velocity, whose minimum is 0, but refused for
// lives, whose minimum is 1. The length limit follows the maximum: for volume, 129 is refused,
// then typing 1289 leaves 128 because a fourth digit does not fit. In a key box, Enter stores 0
// while Escape keeps the old value.
INSTANTIATE_TEST_SUITE_P(
    Valeurs, Saisie,
    ::testing::Values(
        // 0, an empty field and 60 each open the box again; 50 is stored.
        CasSaisie{"lives", 5, 1, 50, SAISIE_NOMBRE,
                  suite({chiffres("0"), ENTREE, ENTREE, chiffres("60"), ENTREE, chiffres("50"),
                         ENTREE}),
                  50},
        CasSaisie{"velocity_empty", 50, 0, 200, SAISIE_NOMBRE, ENTREE, 0},
        // One digit only: 2 opens the box again, and of 1 then 0 the 0 does not fit.
        CasSaisie{"pillar", 0, 0, 1, SAISIE_NOMBRE,
                  suite({chiffres("2"), ENTREE, chiffres("10"), ENTREE}), 1},
        CasSaisie{"volume", 100, 0, 128, SAISIE_NOMBRE,
                  suite({chiffres("129"), ENTREE, chiffres("1289"), ENTREE}), 128},
        CasSaisie{"keypad_digits", 5, 1, 50, SAISIE_NOMBRE, {SDLK_KP4, SDLK_KP2, SDLK_KP_ENTER},
                  42},
        CasSaisie{"escape_keeps", 5, 1, 50, SAISIE_NOMBRE, suite({chiffres("7"), ECHAP}), 5},
        CasSaisie{"key_backspace", 9, -1, 1, SAISIE_TOUCHE, {SDLK_BACKSPACE}, 8},
        CasSaisie{"key_letter", 9, -1, 1, SAISIE_TOUCHE, {SDLK_a}, 97},
        CasSaisie{"key_return_clears", 9, -1, 1, SAISIE_TOUCHE, ENTREE, 0},
        CasSaisie{"key_keypad_enter_clears", 9, -1, 1, SAISIE_TOUCHE, {SDLK_KP_ENTER}, 0},
        CasSaisie{"key_escape_keeps", 9, -1, 1, SAISIE_TOUCHE, ECHAP, 9}),
    [](const ::testing::TestParamInfo<CasSaisie> &info) { return std::string(info.param.nom); });

TEST(LignesSaisie, NumberAndKeyLines)
{
    // The result is an array of strings closed by a null pointer, hence the check on index 4 after
    // the four lines. These lines are compared before config_lignes is called again, so the test
    // does not depend on the first array outliving the second call.
    const char *const *lignes = config_lignes("Number  of  lifes", 5, 1, 50, SAISIE_NOMBRE);
    EXPECT_STREQ(lignes[0], "Number  of  lifes");
    EXPECT_STREQ(lignes[1], "-*-");
    EXPECT_STREQ(lignes[2], "Old  value  :  5");
    EXPECT_STREQ(lignes[3], "Value  between  1 and 50 :");
    EXPECT_EQ(lignes[4], nullptr);

    {
        Verrou verrou;
        lignes = config_lignes("Drop bomb", SDLK_TAB, -1, 1, SAISIE_TOUCHE);
    }
    EXPECT_STREQ(lignes[0], "Drop bomb");
    EXPECT_STREQ(lignes[1], "-*-");
    EXPECT_STREQ(lignes[2], "Old  key  :  tab");
    EXPECT_STREQ(lignes[3], "Hit de key !");
    EXPECT_EQ(lignes[4], nullptr);
}

TEST(LignesSaisie, KeysWithoutANameAreUnknown)
{
    // SDLK_LAST is one past the last key code, so the list covers zero, a negative code, the first
    // code out of range and one far beyond it. A number, by contrast, is printed as it is, even
    // when negative.
    for (Sint32 code : {0, -5, static_cast<Sint32>(SDLK_LAST), 100000})
        EXPECT_STREQ(config_texte_ancien(code, SAISIE_TOUCHE), "Old  key  :  unknown key") << code;
    EXPECT_STREQ(config_texte_ancien(-3, SAISIE_NOMBRE), "Old  value  :  -3");
    EXPECT_STREQ(config_texte_limites(25, 200), "Value  between  25 and 200 :");
}

// The entry box as the screen shows it: lines centred, 25 pixels apart, no gap after the title.
TEST_F(Menus, EntryBoxShowsItsFourLines)
{
    struct Cas {
        const char *titre;
        Sint32 valeur;
        Sint32 min, max, type;
        std::vector<const char *> lignes;
    };
    const Cas cas[] = {
        {"Number  of  lifes", 5, 1, 50, SAISIE_NOMBRE,
         {"Number  of  lifes", "-*-", "Old  value  :  5", "Value  between  1 and 50 :"}},
        {"Drop bomb", SDLK_TAB, -1, 1, SAISIE_TOUCHE,
         {"Drop bomb", "-*-", "Old  key  :  tab", "Hit de key !"}},
    };
    for (const Cas &c : cas) {
        std::vector<Texte> attendus;
        // The index is also the row on screen, so a line out of order is looked for at the wrong
        // height.
        for (size_t k = 0; k < c.lignes.size(); ++k)
            attendus.push_back({coquille::centre(c.lignes[k]), coquille::ligne_y(static_cast<int>(k)),
                                c.lignes[k]});
        // A copy, so that after Escape it can be compared with the untouched starting value.
        Sint32 valeur = c.valeur;
        // The title's own spelling, not the usual one.
        const std::vector<Texte> absents = {
            {coquille::centre("Number  of  lives"), coquille::ligne_y(0), "Number  of  lives"}};
        // Must exist before the box opens, since config_saisie_valeur does not return until a key
        // closes it and that Escape comes from the observer. It is stopped before its list of
        // missing texts is read.
        Observateur observateur(ecran, {Etape{attendus, ECHAP, absents}});
        config_saisie_valeur(c.titre, &valeur, c.min, c.max, c.type);
        observateur.arrete();
        EXPECT_TRUE(observateur.manques().empty())
            << c.titre << ": " << ::testing::PrintToString(observateur.manques());
        EXPECT_EQ(valeur, c.valeur);
    }
}

// ---------------------------------------------------------------------------------------------
// The menu tree.

// A menu's texts where they must show: the title at (230, y + 10 + spacing), choice k at
// (280, y + 10 + gap + (k + 2) * spacing).
std::vector<Texte> menu(std::initializer_list<const char *> lignes, int ecart = 9,
                        int espacement = 29)
{
    std::vector<Texte> textes;
    // Starts at -1 so that the title takes the first pass and the first choice gets k = 0. With
    // the default gap and spacing the title lies 39 pixels below BOITE_Y and the first choices 77
    // and 106; with 7 and 23 they lie at 33, then 63 and 86.
    int k = -1;
    for (const char *ligne : lignes) {
        const int y = k < 0 ? coquille::BOITE_Y + 10 + espacement
                            : coquille::BOITE_Y + 10 + ecart + (k + 2) * espacement;
        textes.push_back({k < 0 ? 230 : 280, y, ligne});
        ++k;
    }
    return textes;
}

TEST_F(Menus, EveryMenuShowsItsTitleAndLines)
{
    const auto principal = menu({" Main  config", "Players", "Keys", "Misc", "Playground"});
    const auto touches = menu({"Keys config", "Player I", "Player II"});
    const auto terrain = menu({"Misc config", "Pillar position", "Prct of case", "Prct of bonus"});
    // An entry box centres its lines, so menu() cannot place them. The size read before each
    // insertion is the row of the line being added, 0 to 3.
    auto bonus = std::vector<Texte>{};
    for (const char *ligne : {"Prct if bonus", "-*-", "Old  value  :  25",
                              "Value  between  0 and 90 :"})
        bonus.push_back({coquille::centre(ligne), coquille::ligne_y(static_cast<int>(bonus.size())),
                         ligne});
    // Each step is a screen to wait for and the keys that leave it, so the steps must follow the
    // exact order in which the menus open and close. When a submenu closes, its parent starts
    // again on its first line: Keys takes one Down and Misc takes two, both counted from the top.
    const std::vector<Etape> etapes = {
        {principal, ENTREE},
        {menu({"Players config", "Life", "Velocity", "Energy"}), ECHAP},
        {principal, {SDLK_DOWN, SDLK_RETURN}},
        {touches, ENTREE},
        // Seven lines: packed with a gap of 7 and a spacing of 23.
        {menu({"PLayer  I  keys", "Down", "Left", "Up", "Right", "Drop bomb", "Fire"}, 7, 23), ECHAP},
        {touches, {SDLK_DOWN, SDLK_RETURN}},
        {menu({"Player II  keys", "Down", "Left", "Up", "Right", "Drop bomb", "Fire"}, 7, 23), ECHAP},
        {touches, ECHAP},
        {principal, {SDLK_DOWN, SDLK_DOWN, SDLK_RETURN}},
        {menu({"Misc config", "Monster energy", "Sound volume"}), ECHAP},
        // Up from the first line wraps to the last.
        {principal, {SDLK_UP, SDLK_RETURN}},
        {terrain, {SDLK_DOWN, SDLK_DOWN, SDLK_RETURN}},
        {bonus, ECHAP, {{coquille::centre("Prct of bonus"), coquille::ligne_y(0), "Prct of bonus"}}},
        {terrain, ECHAP},
        {principal, ECHAP},
    };
    Observateur observateur(ecran, etapes);
    // The last step leaves the main menu with Escape, which is what makes it return CHOIX_ANNULE.
    EXPECT_EQ(config_menu_principal(), CHOIX_ANNULE);
    observateur.arrete();
    EXPECT_TRUE(observateur.manques().empty()) << ::testing::PrintToString(observateur.manques());
}

// Each number entry edits its own setting within its own range.
struct CasEntree {
    const char *nom;
    // Opens the submenu directly, without passing through the main menu.
    int (*menu)();
    // Counted from 0, as the number of Down presses from the first line.
    int ligne;
    // A pointer to member, so that one test body can set and compare whichever setting the case
    // names.
    Sint32 type_config::*champ;
    Sint32 min;
    Sint32 max;
};

void PrintTo(const CasEntree &cas, std::ostream *sortie)
{
    *sortie << cas.nom;
}

class Entree : public Menus, public ::testing::WithParamInterface<CasEntree> {};

TEST_P(Entree, EditsItsSettingWithinItsRange)
{
    const CasEntree &cas = GetParam();
    // For "energy" the keys are Down twice, Enter, 201 Enter, 24 Enter, 200 Enter, Escape. The
    // first two numbers are refused and leave the box open, so a limit that is off by one would
    // store a wrong value or leave keys unread.
    std::vector<SDLKey> touches = fois(SDLK_DOWN, cas.ligne);
    touches.push_back(SDLK_RETURN);
    // Just above the range, then just below it when the range allows it, then the maximum.
    const std::string dessus = std::to_string(cas.max + 1);
    touches = suite({touches, chiffres(dessus.c_str()), ENTREE});
    // With a minimum of 0 the value below would be -1, which digit keys cannot type.
    if (cas.min > 0) {
        const std::string dessous = std::to_string(cas.min - 1);
        touches = suite({touches, chiffres(dessous.c_str()), ENTREE});
    }
    const std::string maximum = std::to_string(cas.max);
    touches = suite({touches, chiffres(maximum.c_str()), ENTREE, ECHAP});

    // Copied before the menu runs, with one field changed. Comparing the whole list of settings
    // afterwards catches an entry that writes into another one's field; nombre_monstres is in the
    // list although none of the cases edits it.
    type_config attendu = config;
    attendu.*cas.champ = cas.max;
    coquille::pousse_touches(touches);
    EXPECT_EQ(cas.menu(), CHOIX_ANNULE);
    for (Sint32 type_config::*champ :
         {&type_config::vitesse_joueurs, &type_config::nombre_vies, &type_config::energie_joueurs,
          &type_config::position_piliers, &type_config::nombre_monstres,
          &type_config::pourcentage_cases, &type_config::pourcentage_bonus,
          &type_config::energie_monstres, &type_config::volume_son})
        EXPECT_EQ(config.*champ, attendu.*champ);
}

// The line numbers follow the order in which the menus show their entries, so reordering a menu
// means changing them here too.
INSTANTIATE_TEST_SUITE_P(
    Reglages, Entree,
    ::testing::Values(
        CasEntree{"life", config_menu_joueurs, 0, &type_config::nombre_vies, 1, 50},
        CasEntree{"velocity", config_menu_joueurs, 1, &type_config::vitesse_joueurs, 0, 200},
        CasEntree{"energy", config_menu_joueurs, 2, &type_config::energie_joueurs, 25, 200},
        CasEntree{"monster_energy", config_menu_divers, 0, &type_config::energie_monstres, 25, 200},
        CasEntree{"sound_volume", config_menu_divers, 1, &type_config::volume_son, 0, 128},
        CasEntree{"pillar_position", config_menu_terrain, 0, &type_config::position_piliers, 0, 1},
        CasEntree{"prct_of_case", config_menu_terrain, 1, &type_config::pourcentage_cases, 0, 90},
        CasEntree{"prct_of_bonus", config_menu_terrain, 2, &type_config::pourcentage_bonus, 0,
                  90}),
    [](const ::testing::TestParamInfo<CasEntree> &info) { return std::string(info.param.nom); });

// The keys menu binds each line to its own cell of the right player's row.
TEST_F(Menus, KeyMenusEditTheirOwnCell)
{
    struct Cas {
        int joueur;
        // Follows the lines of the keys menu: 0 is Down, 4 is Drop bomb and 5 is Fire.
        int colonne;
        SDLKey touche;
        // Kept apart from the key pressed because Return clears the cell to 0.
        Sint32 attendu;
    };
    const Cas cas[] = {
        {0, 0, SDLK_x, SDLK_x},
        {0, 5, SDLK_BACKSPACE, 8},
        {1, 4, SDLK_m, SDLK_m},
        {1, 5, SDLK_RETURN, 0},
    };
    for (const Cas &c : cas) {
        // Restores the defaults on each pass, so that an edit from the previous case is not taken
        // for a stray write.
        config_defauts();
        Sint32 attendu[2][CONFIG_NB_TOUCHES];
        // Copies both rows at once, which needs config_touches_joueurs to have the same element
        // type and dimensions as this array.
        memcpy(attendu, config_touches_joueurs, sizeof attendu);
        attendu[c.joueur][c.colonne] = c.attendu;
        // The key under test closes the box by itself, so no Enter follows it. The first Escape
        // then leaves the player's key list and the second the choice of player.
        coquille::pousse_touches(suite({fois(SDLK_DOWN, c.joueur), ENTREE,
                                        fois(SDLK_DOWN, c.colonne), ENTREE, {c.touche}, ECHAP,
                                        ECHAP}));
        EXPECT_EQ(config_menu_touches(), CHOIX_ANNULE);
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < CONFIG_NB_TOUCHES; ++i)
                EXPECT_EQ(config_touches_joueurs[j][i], attendu[j][i])
                    << "player " << j << " column " << i << " after editing " << c.joueur
                    << "/" << c.colonne;
    }
}

// A changed setting reaches the main configuration menu's caller through the record only.
TEST_F(Menus, MainMenuLeadsToEachSubMenu)
{
    // Players > Life 3, Misc > Sound volume 64, Playground > Prct of case 10.
    coquille::pousse_touches(suite({ENTREE, ENTREE, chiffres("3"), ENTREE, ECHAP,
                                    fois(SDLK_DOWN, 2), ENTREE, {SDLK_DOWN}, ENTREE,
                                    chiffres("64"), ENTREE, ECHAP, fois(SDLK_DOWN, 3), ENTREE,
                                    {SDLK_DOWN}, ENTREE, chiffres("10"), ENTREE, ECHAP, ECHAP}));
    // The Down presses are counted from the top each time, because the main menu is back on its
    // first line after a submenu closes.
    EXPECT_EQ(config_menu_principal(), CHOIX_ANNULE);
    EXPECT_EQ(config.nombre_vies, 3);
    EXPECT_EQ(config.volume_son, 64);
    EXPECT_EQ(config.pourcentage_cases, 10);
    // Not edited on the way, so it must still hold its default although its neighbour in the
    // Players menu was changed.
    EXPECT_EQ(config.energie_joueurs, 100);
}

}  // namespace
