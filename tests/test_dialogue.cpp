// Boxes: opening and closing into fond, the side animation, message boxes and their wait,
// menus and entry boxes driven by pushed events.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "gst_caracteres.h"
#include "gst_dialogue.h"
#include "gst_sons.h"
#include "presentation_banc.h"

namespace {

constexpr int BX = 200;
constexpr int BY = 150;

// A second thread that acts while the box function runs on the test's thread.
class Fil {
public:
    explicit Fil(std::function<void()> corps) : corps_(std::move(corps))
    {
        fil_ = SDL_CreateThread(&Fil::lance, this);
    }
    ~Fil() { SDL_WaitThread(fil_, nullptr); }
    Fil(const Fil &) = delete;
    Fil &operator=(const Fil &) = delete;

private:
    static int lance(void *d)
    {
        static_cast<Fil *>(d)->corps_();
        return 0;
    }
    std::function<void()> corps_;
    SDL_Thread *fil_;
};

// From the second thread: waits, lock taken for each look, until the condition holds.
bool attend_que(const std::function<bool()> &condition)
{
    for (int essai = 0; essai < 2000; ++essai) {
        {
            Verrou verrou;
            if (condition()) return true;
        }
        attente(5);
    }
    return false;
}

bool file_vide()
{
    return banc::en_attente() == 0;
}

// Which side picture shows at a rectangle: 0 to 3, or -1.
int image_cote(const SDL_Rect &rect)
{
    const type_dialogue_animation &a = dialogue_etat()->animation;
    for (int i = 0; i < 4; ++i)
        if (banc::image_a(banc::ecran, a.images[i], rect.x, rect.y)) return i;
    return -1;
}

// The frame is in fond while a box is open.
bool boite_ouverte()
{
    return banc::image_a(banc::fond, dialogue_etat()->boite, BX, BY);
}

int pointeur_y(int ligne)
{
    return BY + 10 + 2 * 29 + 29 * ligne + 5;
}

const type_dialogue &boite()
{
    return *dialogue_etat();
}

std::atomic<int> appels_crochet{0};
SDL_Rect zone_crochet{};
bool crochet_marque = false;

// Stands in for the bombs' redraw: marks fond so that the order of the close shows.
void crochet(const SDL_Rect *zone)
{
    ++appels_crochet;
    zone_crochet = *zone;
    if (crochet_marque) {
        SDL_Rect r;
        sdl_rect_affecte(&r, 300, 300, 4, 4);
        SDL_FillRect(banc::fond, &r, SDL_MapRGB(banc::fond->format, 255, 0, 255));
    }
}

// Stands in for the shell's quit: counts the requests and notes how many letters had been
// written by then.
std::atomic<int> demandes_quitte{0};
std::atomic<int> lettres_a_la_demande{-1};

void quitte_compte()
{
    lettres_a_la_demande = son_demandes(SON_POSE_LETTRE);
    ++demandes_quitte;
}

class Dialogue : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        banc::prepare([] {
            son_cree(128);
            dialogue_cree(banc::ecran, banc::fond);
            car_cree(banc::ecran, banc::fond);
            demandes_quitter_surveille();
        });
    }
    void SetUp() override { banc::vide_file(); }
    void TearDown() override
    {
        dialogue_fixe_redessin_fond(nullptr);
        dialogue_fixe_quitte(nullptr);
        car_fixe_guet(nullptr);
        banc::vide_file();
        demandes_quitter_prend();
    }
};

TEST_F(Dialogue, MessageBoxDropsQueuedKeysAndRestoresFondExactly)
{
    // With the pristine background and without it (the save taken at opening).
    SDL_Surface *pur = fond_pur();
    for (SDL_Surface *source : {pur, static_cast<SDL_Surface *>(nullptr)}) {
        SCOPED_TRACE(source != nullptr ? "pristine background" : "save");
        fond_pur_fixe(source);
        SDL_Surface *avant = banc::copie(banc::fond);
        const char *const lignes[] = {"Hi  you", "second  line", "3rd", nullptr};
        const int lettres = son_demandes(SON_POSE_LETTRE);
        // Pressed before the lines are written: must not close the box.
        banc::pousse_touche(SDLK_RETURN);
        banc::pousse_touche('a');

        bool vide = false, cadre = false, lignes_ok = false, paire = false;
        std::atomic<bool> revenu{false};
        {
            Fil pousseur([&] {
                vide = attend_que(file_vide);
                attente(100);
                Verrou verrou;
                // The lines cover parts of the frame on ecran, never its top band.
                cadre = boite_ouverte() && banc::zone_egale(banc::ecran, banc::fond, BX, BY, 600, 8);
                lignes_ok = true;
                for (int k = 0; k < 3; ++k)
                    lignes_ok = lignes_ok &&
                                banc::texte_a(banc::ecran, car_centre(BX + 30, 540, lignes[k]),
                                              BY + 35 + 25 * k, lignes[k]);
                const int gauche = image_cote(boite().animation.positions[0]);
                const int droite = image_cote(boite().animation.positions[1]);
                paire = gauche >= 0 && droite == 3 - gauche;
                EXPECT_FALSE(revenu.load());
                banc::pousse_touche('x', SDL_KEYUP);
                banc::pousse(SDL_MOUSEMOTION);
                banc::pousse(SDL_QUIT);
                banc::pousse_touche('b');
            });
            dialogue_message(BX, BY, 1, 25, lignes);
            revenu = true;
        }
        EXPECT_TRUE(vide);
        EXPECT_TRUE(cadre);
        EXPECT_TRUE(lignes_ok);
        EXPECT_TRUE(paire);
        EXPECT_EQ(son_demandes(SON_POSE_LETTRE) - lettres, 5) << "the title alone, letter by letter";
        EXPECT_EQ(banc::en_attente(), 0)
            << "the last key closed it; with no quit hook, the quit was dropped";
        EXPECT_TRUE(banc::zone_egale(banc::fond, avant, 0, 0, 1000, 650));
        EXPECT_TRUE(banc::zone_egale(banc::ecran, banc::fond, BX, BY, 600, 280));
        SDL_FreeSurface(avant);
        // The side thread ends on its own; it never draws once the box has closed.
        for (int t = 0; t < 8; ++t) {
            for (const SDL_Rect &r : boite().animation.positions)
                EXPECT_TRUE(banc::zone_egale(banc::ecran, banc::fond, r.x, r.y, r.w, r.h));
            attente(50);
        }
    }
    fond_pur_fixe(pur);
}

TEST_F(Dialogue, CloseRedrawsFondThroughTheHookBeforeCopyingToEcran)
{
    appels_crochet = 0;
    crochet_marque = true;
    dialogue_fixe_redessin_fond(crochet);
    SDL_Surface *avant = banc::copie(banc::fond);
    {
        Fil pousseur([] {
            attend_que(boite_ouverte);
            attente(50);
            banc::pousse_touche(' ');
        });
        dialogue_message_va(BX, BY, 0, 25, "Only", nullptr);
    }
    crochet_marque = false;
    EXPECT_EQ(appels_crochet.load(), 1);
    EXPECT_EQ(zone_crochet.x, BX);
    EXPECT_EQ(zone_crochet.y, BY);
    EXPECT_EQ(zone_crochet.w, 600);
    EXPECT_EQ(zone_crochet.h, 280);
    const Uint32 marque = SDL_MapRGB(banc::fond->format, 255, 0, 255);
    {
        Verrou verrou;
        EXPECT_EQ(banc::pixel(banc::ecran, 301, 301), marque);
    }
    // Put the background back for the other tests.
    Verrou verrou;
    SDL_UpperBlit(avant, nullptr, banc::fond, nullptr);
    SDL_UpperBlit(avant, nullptr, banc::ecran, nullptr);
    SDL_FreeSurface(avant);
}

TEST_F(Dialogue, MessageBoxWaitsForAClickInsideBoundsIncluded)
{
    struct Cas {
        int x, y;
        bool ferme;
    };
    const Cas cas[] = {
        {BX, BY, true},   {BX + 600, BY + 280, true},  // one pixel past the frame still counts
        {BX + 601, BY + 100, false}, {BX + 100, BY + 281, false}, {BX - 1, BY, false},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        std::atomic<bool> revenu{false};
        bool ferme_au_clic = false;
        {
            Fil pousseur([&] {
                attend_que(boite_ouverte);
                attente(50);
                {
                    Verrou verrou;
                    SDL_WarpMouse(static_cast<Uint16>(c.x), static_cast<Uint16>(c.y));
                    banc::pousse_bouton(SDL_MOUSEBUTTONUP);
                    banc::pousse_bouton();
                }
                attend_que(file_vide);
                // Closing takes the side animation's 150 ms.
                for (int t = 0; t < 60 && !revenu.load(); ++t) attente(10);
                ferme_au_clic = revenu.load();
                if (!ferme_au_clic) banc::pousse_touche(SDLK_ESCAPE);
            });
            const char *const lignes[] = {"Click", nullptr};
            dialogue_message(BX, BY, 0, 25, lignes);
            revenu = true;
        }
        EXPECT_EQ(ferme_au_clic, c.ferme);
    }
}

TEST_F(Dialogue, WaitAnywhereEndsOnAnyPressOnly)
{
    struct Cas {
        std::vector<Uint8> evenements;
        bool fin;
    };
    const Cas cas[] = {
        {{SDL_KEYUP, SDL_MOUSEMOTION, SDL_MOUSEBUTTONUP, SDL_QUIT}, false},
        {{SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN}, true},
        {{SDL_KEYUP, SDL_KEYDOWN}, true},
    };
    for (const Cas &c : cas) {
        std::atomic<bool> revenu{false};
        bool fini = false;
        {
            Fil pousseur([&] {
                attente(100);
                {
                    Verrou verrou;
                    for (Uint8 type : c.evenements) {
                        if (type == SDL_KEYDOWN || type == SDL_KEYUP)
                            banc::pousse_touche('k', type);
                        else if (type == SDL_MOUSEBUTTONDOWN || type == SDL_MOUSEBUTTONUP)
                            banc::pousse_bouton(type);
                        else
                            banc::pousse(type);
                    }
                    {
                        SDL_WarpMouse(5, 5);  // far outside any box
                    }
                }
                attend_que(file_vide);
                attente(100);
                fini = revenu.load();
                if (!fini) banc::pousse_touche('z');
            });
            // Queued before the wait: dropped whatever they are.
            banc::pousse_touche(SDLK_RETURN);
            banc::pousse_bouton();
            dialogue_attend(0);
            revenu = true;
        }
        EXPECT_EQ(fini, c.fin) << c.evenements.size() << " events";
    }
}

// Opens each box in turn (message box, menu, entry box, the wait) on the test's thread. Once it
// waits, a second thread makes the quit requests under the lock, then closes the box with a key
// once that many requests have reached the hook and the queue is empty. Nothing else may be
// acted on.
void chaque_boite_passe_la_demande(int demandes, const std::function<void()> &demande)
{
    const char *const lignes[] = {"Title", "one", "two", nullptr};
    enum Boite { MESSAGE, MENU, SAISIE, ATTENTE };
    struct Cas {
        const char *nom;
        Boite boite;
        int fermeture;  // the key that closes it afterwards
    };
    const Cas cas[] = {{"message box", MESSAGE, SDLK_SPACE},
                       {"menu", MENU, SDLK_RETURN},
                       {"entry box", SAISIE, SDLK_RETURN},
                       {"wait anywhere", ATTENTE, SDLK_SPACE}};
    dialogue_fixe_quitte(quitte_compte);
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        demandes_quitte = 0;
        std::atomic<bool> revenu{false};
        bool pris = false, encore_ouverte = false;
        const int choix = son_demandes(SON_CHOIX);
        const int tinks = son_demandes(SON_TINK);
        int menu = -2;
        char *texte = nullptr;
        {
            Fil pousseur([&] {
                // The box holds the lock from its opening to its wait: once the frame shows,
                // it waits for its events, and it reads them under the lock too.
                if (c.boite != ATTENTE) attend_que(boite_ouverte);
                {
                    Verrou verrou;
                    demande();
                }
                pris = attend_que([&] { return file_vide() && demandes_quitte.load() == demandes; });
                encore_ouverte = !revenu.load();
                banc::pousse_touche(c.fermeture);
            });
            switch (c.boite) {
            case MESSAGE: dialogue_message(BX, BY, 0, 25, lignes); break;
            case MENU: menu = dialogue_menu(BX, BY, 0, 10, 29, lignes); break;
            case SAISIE: texte = dialogue_saisie(BX, BY, 0, 0, 25, SAISIE_NOMBRE, 3, lignes); break;
            case ATTENTE: dialogue_attend(0); break;
            }
            revenu = true;
        }
        EXPECT_TRUE(pris) << "each quit request reached the hook, the other events were taken";
        EXPECT_TRUE(encore_ouverte) << "only the closing key ends it";
        EXPECT_EQ(demandes_quitte.load(), demandes);
        EXPECT_EQ(banc::en_attente(), 0);
        EXPECT_EQ(son_demandes(SON_CHOIX) - choix, 0) << "nothing was acted on";
        EXPECT_EQ(son_demandes(SON_TINK) - tinks, 0);
        if (c.boite == MENU) EXPECT_EQ(menu, 0);
        if (c.boite == SAISIE) {
            ASSERT_NE(texte, nullptr);
            EXPECT_STREQ(texte, "");
        }
        free(texte);
    }
}

TEST_F(Dialogue, QuitRequestReachesTheHookWhileABoxWaitsAndTheRestStaysDropped)
{
    chaque_boite_passe_la_demande(2, [] {
        banc::pousse_touche('5', SDL_KEYUP);
        banc::pousse(SDL_MOUSEMOTION);
        banc::pousse(SDL_QUIT);
        banc::pousse_bouton(SDL_MOUSEBUTTONUP);
        banc::pousse(SDL_QUIT);
        banc::pousse_touche(SDLK_DOWN, SDL_KEYUP);
    });
}

TEST_F(Dialogue, QuitRequestIsTakenBetweenTheLettersOfSlowLinesAndKeysStayForTheMenu)
{
    // As main wires it: the font looks for quit requests after each letter.
    car_fixe_guet(dialogue_guette_quitte);
    dialogue_fixe_quitte(quitte_compte);
    demandes_quitte = 0;
    banc::pousse_touche(SDLK_DOWN);
    banc::pousse(SDL_QUIT);
    banc::pousse_touche(SDLK_RETURN);
    const int lettres = son_demandes(SON_POSE_LETTRE);
    const int choix = son_demandes(SON_CHOIX);
    const char *const lignes[] = {"Choose  now", "one", "two", nullptr};
    EXPECT_EQ(dialogue_menu(BX, BY, 1, 10, 29, lignes), 1) << "Down and Return were left queued";
    EXPECT_EQ(demandes_quitte.load(), 1);
    EXPECT_EQ(lettres_a_la_demande.load() - lettres, 1) << "taken after the first letter";
    EXPECT_EQ(son_demandes(SON_POSE_LETTRE) - lettres, 9) << "the title went on being written";
    EXPECT_EQ(son_demandes(SON_CHOIX) - choix, 1);
    EXPECT_EQ(banc::en_attente(), 0);
}

// SDL's queue holds 127 events and throws away what comes after: a quit request made when other
// events have filled it must still reach the hook, in every box.
TEST_F(Dialogue, QuitRequestBehindAFullQueueReachesTheHookInEveryBox)
{
    chaque_boite_passe_la_demande(1, [] {
        // Still full when the request comes: the box cannot read meanwhile.
        EXPECT_GE(banc::remplit_file(), 120) << "the queue was filled";
        banc::demande_quitter();
    });
}

// While a title is written letter by letter nothing reads the queue; what the menu will drop
// anyway goes between the letters, so a request behind a full queue is taken at the first letter
// and the keys pressed meanwhile still count, in their order.
TEST_F(Dialogue, SlowLinesTakeAQuitRequestBehindAFullQueueAndKeepTheKeys)
{
    car_fixe_guet(dialogue_guette_quitte);
    dialogue_fixe_quitte(quitte_compte);
    demandes_quitte = 0;
    banc::pousse_touche(SDLK_DOWN);
    for (int i = 0; i < 60; ++i) banc::pousse(i % 2 == 0 ? SDL_MOUSEMOTION : SDL_ACTIVEEVENT);
    banc::pousse_touche(SDLK_DOWN);
    banc::pousse_touche(SDLK_UP);
    banc::pousse_touche(SDLK_DOWN);
    banc::pousse_touche(SDLK_RETURN);
    EXPECT_GE(banc::remplit_file(), 50);
    banc::demande_quitter();
    const int lettres = son_demandes(SON_POSE_LETTRE);
    const int choix = son_demandes(SON_CHOIX);
    const char *const lignes[] = {"Choose  now", "one", "two", "three", nullptr};
    EXPECT_EQ(dialogue_menu(BX, BY, 1, 10, 29, lignes), 2) << "Down, Down, Up, Down, Return";
    EXPECT_EQ(demandes_quitte.load(), 1);
    EXPECT_EQ(lettres_a_la_demande.load() - lettres, 1) << "taken after the first letter";
    EXPECT_EQ(son_demandes(SON_CHOIX) - choix, 4);
    EXPECT_EQ(banc::en_attente(), 0);
}

TEST_F(Dialogue, MenuActsOnQueuedKeys)
{
    const char *const lignes[] = {"Choose", "one", "two", "three", "four", nullptr};
    struct Cas {
        const char *nom;
        std::vector<int> touches;  // key-downs, or the negated type of another event
        int choix;
        int deplacements;
        int restent;
    };
    const Cas cas[] = {
        {"Return", {SDLK_RETURN}, 0, 0, 0},
        {"Down", {SDLK_DOWN, SDLK_RETURN}, 1, 1, 0},
        {"Up wraps", {SDLK_UP, SDLK_RETURN}, 3, 1, 0},
        {"Down wraps", {SDLK_DOWN, SDLK_DOWN, SDLK_DOWN, SDLK_DOWN, SDLK_RETURN}, 0, 4, 0},
        {"Space", {SDLK_DOWN, SDLK_SPACE}, 1, 1, 0},
        {"keypad Enter", {SDLK_DOWN, SDLK_DOWN, SDLK_KP_ENTER}, 2, 2, 0},
        {"Escape", {SDLK_DOWN, SDLK_ESCAPE}, CHOIX_ANNULE, 1, 0},
        {"other keys", {'a', SDLK_TAB, SDLK_LEFT, SDLK_KP2, SDLK_RETURN}, 0, 0, 0},
        {"other events",
         {-SDL_KEYUP, -SDL_QUIT, -SDL_MOUSEBUTTONDOWN, -SDL_MOUSEMOTION, SDLK_UP, SDLK_RETURN},
         3, 1, 0},
        {"the rest stays", {SDLK_DOWN, SDLK_RETURN, SDLK_DOWN}, 1, 1, 1},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        banc::vide_file();
        for (int t : c.touches) {
            if (t >= 0)
                banc::pousse_touche(t);
            else if (t == -SDL_KEYUP)
                banc::pousse_touche(SDLK_RETURN, SDL_KEYUP);
            else
                banc::pousse(static_cast<Uint8>(-t));
        }
        const int choix = son_demandes(SON_CHOIX);
        const int fins = son_demandes(SON_ROQ_EXPLOSE);
        EXPECT_EQ(dialogue_menu(BX, BY, 0, 10, 29, lignes), c.choix);
        EXPECT_EQ(son_demandes(SON_CHOIX) - choix, c.deplacements);
        EXPECT_EQ(son_demandes(SON_ROQ_EXPLOSE) - fins, 1);
        EXPECT_EQ(banc::en_attente(), c.restent);
    }
}

TEST_F(Dialogue, MenuLayoutAndPointerPictures)
{
    const char *const lignes[] = {" Make  your  choice  :", "new game", "configure", "help",
                                  "exit game", nullptr};
    struct Cas {
        int touche;
        int ligne;   // where the pointer shows during the closing sound
        int image;   // 1: chosen, 0: still choosing
    };
    const Cas cas[] = {{SDLK_RETURN, 2, 1}, {SDLK_ESCAPE, 2, 0}};
    for (const Cas &c : cas) {
        bool disposition = false, pointeur = false;
        {
            Fil pousseur([&] {
                attend_que([] {
                    return banc::image_a(banc::ecran, boite().choix.images[0], BX + 50,
                                         pointeur_y(0));
                });
                disposition = banc::texte_a(banc::ecran, 230, 189, lignes[0]);
                for (int k = 0; k < 4; ++k)
                    disposition = disposition &&
                                  banc::texte_a(banc::ecran, 280, 228 + 29 * k, lignes[k + 1]);
                banc::pousse_touche(SDLK_DOWN);
                banc::pousse_touche(SDLK_DOWN);
                banc::pousse_touche(c.touche);
                pointeur = attend_que([&] {
                    return banc::image_a(banc::ecran, boite().choix.images[c.image], 250,
                                         pointeur_y(c.ligne));
                });
                // The line left behind lost its pointer.
                Verrou verrou;
                pointeur = pointeur &&
                           !banc::image_a(banc::ecran, boite().choix.images[0], 250, pointeur_y(0));
            });
            dialogue_menu(BX, BY, 1, 10, 29, lignes);
        }
        EXPECT_TRUE(disposition);
        EXPECT_TRUE(pointeur) << c.touche;
        EXPECT_EQ(boite().choix.valide, c.image);
    }
}

TEST_F(Dialogue, EntryRulesInOrder)
{
    const char *const lignes[] = {"Entry", "a", "b", "c", nullptr};
    struct Cas {
        const char *nom;
        int mode;
        int longueur;
        std::vector<int> touches;
        const char *texte;  // nullptr: Escape
        int choix, tinks;
        const char *trace;
    };
    const Cas cas[] = {
        {"number", SAISIE_NOMBRE, 3, {'1', SDLK_KP2, 'a', '3', '4', SDLK_RETURN}, "123", 3, 1, ""},
        {"backspace", SAISIE_NOMBRE, 3, {'1', '2', '3', SDLK_BACKSPACE, SDLK_KP_ENTER}, "12", 3, 0,
         ""},
        {"backspace on empty", SAISIE_NOMBRE, 3, {SDLK_BACKSPACE, SDLK_RETURN}, "", 0, 1, ""},
        {"empty", SAISIE_NOMBRE, 3, {SDLK_RETURN}, "", 0, 0, ""},
        {"escape", SAISIE_NOMBRE, 3, {'1', SDLK_ESCAPE}, nullptr, 1, 0, ""},
        {"text", SAISIE_TEXTE, 5, {'h', SDLK_SPACE, SDLK_KP7, SDLK_MINUS, SDLK_RETURN}, "h 7", 3, 1,
         ""},
        {"other mode is number", 7, 3, {'h', SDLK_SPACE, '5', SDLK_RETURN}, "5", 1, 2, ""},
        {"key", SAISIE_TOUCHE, 1, {SDLK_LCTRL}, "306", 1, 0, "N\xB0 key : 306\n"},
        {"key backspace", SAISIE_TOUCHE, 1, {SDLK_BACKSPACE}, "8", 1, 0, "N\xB0 key : 8\n"},
        {"key back quote", SAISIE_TOUCHE, 1, {SDLK_BACKQUOTE}, "96", 1, 0, "N\xB0 key : 96\n"},
        {"key return", SAISIE_TOUCHE, 1, {SDLK_RETURN}, "", 0, 0, ""},
        {"key keypad enter", SAISIE_TOUCHE, 1, {SDLK_KP_ENTER}, "", 0, 0, ""},
        {"key escape", SAISIE_TOUCHE, 1, {SDLK_ESCAPE}, nullptr, 0, 0, ""},
        {"length 0 number", SAISIE_NOMBRE, 0, {'1', 'a', SDLK_RETURN}, "", 0, 0, ""},
        {"length 0 key", SAISIE_TOUCHE, 0, {SDLK_LCTRL, SDLK_KP_ENTER}, "", 0, 0, ""},
        {"length 0 text", SAISIE_TEXTE, 0, {'a', SDLK_ESCAPE}, nullptr, 0, 0, ""},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        banc::vide_file();
        for (int t : c.touches) banc::pousse_touche(t);
        const int choix = son_demandes(SON_CHOIX);
        const int tinks = son_demandes(SON_TINK);
        ::testing::internal::CaptureStdout();
        char *texte = dialogue_saisie(BX, BY, 0, 0, 25, c.mode, c.longueur, lignes);
        const std::string trace = ::testing::internal::GetCapturedStdout();
        if (c.texte == nullptr) {
            EXPECT_EQ(texte, nullptr);
        } else {
            ASSERT_NE(texte, nullptr);
            EXPECT_STREQ(texte, c.texte);
        }
        free(texte);
        EXPECT_EQ(son_demandes(SON_CHOIX) - choix, c.choix);
        EXPECT_EQ(son_demandes(SON_TINK) - tinks, c.tinks);
        EXPECT_EQ(trace, c.trace);
        EXPECT_EQ(banc::en_attente(), 0);
    }
}

TEST_F(Dialogue, EntryFieldIsCentredAndBackspaceErasesTwoCells)
{
    // Four lines from y 185, 25 apart, and one spacing more; 3 cells centred in the frame.
    const int champ_x = BX + (600 - 45) / 2;
    const int champ_y = 285;
    const char *const lignes[] = {"Value", "from  0", "to  999", "?", nullptr};
    bool ecrit = false, efface = false;
    {
        Fil pousseur([&] {
            ecrit = attend_que([&] { return banc::texte_a(banc::ecran, champ_x, champ_y, "123"); });
            banc::pousse_touche(SDLK_BACKSPACE);
            efface = attend_que([&] {
                const int x = champ_x + car_largeur("12");
                return banc::zone_egale(banc::ecran, banc::fond, x, champ_y, 30, 16) &&
                       banc::texte_a(banc::ecran, champ_x, champ_y, "12");
            });
            banc::pousse_touche(SDLK_RETURN);
        });
        banc::pousse_touche('1');
        banc::pousse_touche('2');
        banc::pousse_touche('3');
        char *texte = dialogue_saisie(BX, BY, 0, 0, 25, SAISIE_NOMBRE, 3, lignes);
        ASSERT_NE(texte, nullptr);
        EXPECT_STREQ(texte, "12");
        free(texte);
    }
    EXPECT_TRUE(ecrit);
    EXPECT_TRUE(efface);
}

}  // namespace
