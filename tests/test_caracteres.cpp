// The bitmap font: widths and centring, number fields, letter-by-letter writing and the fade.
#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <string>

#include "gst_caracteres.h"
#include "gst_sons.h"
#include "presentation_banc.h"

namespace {

// The character must have a picture of its own. The index is c - CAR_PREMIER with no range check,
// and lower case is not turned into capitals here, so the cases below ask for 'A' even when the
// text holds "a".
int largeur_image(char c)
{
    return car_etat()->images[c - CAR_PREMIER]->w;
}

// Paints a rectangle of ecran in a colour that the background pattern does not hold there.
Uint32 marque(int x, int y, int w, int h)
{
    // Lives until the function returns, so it covers both the colour mapping and the fill.
    Verrou verrou;
    const Uint32 couleur = SDL_MapRGB(banc::ecran->format, 255, 0, 255);
    SDL_Rect r;
    sdl_rect_affecte(&r, static_cast<Sint16>(x), static_cast<Sint16>(y), static_cast<Uint16>(w),
                     static_cast<Uint16>(h));
    SDL_FillRect(banc::ecran, &r, couleur);
    return couleur;
}

class Caracteres : public ::testing::Test {
protected:
    // Runs once for the whole suite. The tests therefore share one screen and one set of sound
    // counters, which is why they compare counter differences rather than totals.
    static void SetUpTestSuite()
    {
        banc::prepare([] {
            son_cree(128);
            car_cree(banc::ecran, banc::fond);
        });
    }
};

TEST_F(Caracteres, WidthsFollowThePen)
{
    // The advance of a blank, and of a character without a picture, is the width of '!' with no
    // extra pixel. A drawn letter advances by its own width plus 1, so "Player  I" has six letters
    // with six gaps, two blanks, then 'I' with its gap.
    const int blanc = largeur_image('!');
    struct Cas {
        const char *texte;
        int largeur;
    };
    const Cas cas[] = {
        {"", 0},
        {"A", largeur_image('A') + 1},
        {"a", largeur_image('A') + 1},  // lower case is written in capitals
        {"  ", 2 * blanc},               // a blank adds no gap
        {"Player  I", largeur_image('P') + largeur_image('L') + largeur_image('A') +
                          largeur_image('Y') + largeur_image('E') + largeur_image('R') + 6 +
                          2 * blanc + largeur_image('I') + 1},
        {"`", blanc},                    // no picture: a gap as wide as '!'
        {"~\x7f\xe9\xff", 4 * blanc},
        {"_!", largeur_image('_') + largeur_image('!') + 2},
    };
    for (const Cas &c : cas) {
        EXPECT_EQ(car_largeur(c.texte), c.largeur) << '"' << c.texte << '"';
        // Writing returns the pen position after the text, so measuring and drawing must agree for
        // each case.
        EXPECT_EQ(car_affiche(40, 500, c.texte), 40 + c.largeur) << '"' << c.texte << '"';
    }
    // Only the last case is still expected at this place, so "_!" has to stay at the end of the
    // table.
    EXPECT_TRUE(banc::texte_a(banc::ecran, 40, 500, "_!"));
}

// The expected position is x + (field - width) / 2 in integer division. A field 5 wider than the
// text gives 100 + 2 = 102, and one 3 narrower gives 100 - 1 = 99, so the text sticks out to the
// left of the field.
TEST_F(Caracteres, CentringTruncatesTowardZero)
{
    const char *texte = "Dynoclast";
    const int l = car_largeur(texte);
    struct Cas {
        const char *texte;
        int champ;
        int x;
    };
    const Cas cas[] = {
        {texte, l, 100},      {texte, l + 5, 102}, {texte, l + 4, 102},
        {texte, l - 3, 99},   // -3 / 2 is -1, not -2
        {texte, l - 4, 98},   {"", 7, 103},        {"`", largeur_image('!') + 2, 101},
    };
    for (const Cas &c : cas) EXPECT_EQ(car_centre(100, c.champ, c.texte), c.x) << c.champ;
}

TEST_F(Caracteres, NumberClearsItsFieldInWidthsOfS)
{
    // The expected field is the digit count plus 2, in widths of 'S', with sign and percent sign
    // not counted: "-15%" gives 2 + 2 = 4 and INT_MIN gives 10 + 2 = 12. Zero is the exception
    // with 4.
    const int s = largeur_image('S');
    const int hauteur = car_etat()->images['S' - CAR_PREMIER]->h + 2;
    struct Cas {
        int nombre;
        int pourcent;
        const char *texte;
        int largeurs_s;
    };
    const Cas cas[] = {
        {0, 0, "0", 4},   {7, 0, "7", 3},     {100, 0, "100", 5},
        {-15, 1, "-15%", 4}, {INT_MIN, 0, "-2147483648", 12},
    };
    const int x = 300;
    const int y = 100;
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.texte);
        // The marked area begins 5 pixels before the field and is 20 widths of 'S' wide, more than
        // the widest field of 12, so a border of the marker colour remains on each side to show
        // any overrun.
        const Uint32 couleur = marque(x - 5, y - 5, 20 * s, hauteur + 10);
        car_affiche_nombre(x, y, c.nombre, c.pourcent);
        EXPECT_TRUE(banc::texte_a(banc::ecran, x, y, c.texte));
        const int droite = x + c.largeurs_s * s;
        const int texte_fin = x + car_largeur(c.texte);
        // The strip checked next is droite - texte_fin wide, so the test stops here if the text
        // fills the field.
        ASSERT_LT(texte_fin, droite);
        // Right of the text and below the letters: the background; just outside: untouched.
        EXPECT_TRUE(banc::zone_egale(banc::ecran, banc::fond, texte_fin, y, droite - texte_fin,
                                     hauteur));
        EXPECT_TRUE(banc::zone_egale(banc::ecran, banc::fond, x, y + hauteur - 2, droite - x, 2));
        Verrou verrou;
        // These are the first column right of the field, the last one left of it and the first row
        // below it.
        EXPECT_EQ(banc::pixel(banc::ecran, droite, y), couleur);
        EXPECT_EQ(banc::pixel(banc::ecran, x - 1, y), couleur);
        EXPECT_EQ(banc::pixel(banc::ecran, x, y + hauteur), couleur);
    }
}

// A cell is 15 by 16 pixels, so three cells from (510, 305) cover 45 by 16. Column 555 and row 321
// are the first ones that must keep the marker colour.
TEST_F(Caracteres, EraseCopiesTheBackgroundInCells)
{
    marque(500, 300, 100, 30);
    car_efface(510, 305, 3);
    EXPECT_TRUE(banc::zone_egale(banc::ecran, banc::fond, 510, 305, 45, 16));
    Verrou verrou;
    const Uint32 couleur = SDL_MapRGB(banc::ecran->format, 255, 0, 255);
    EXPECT_EQ(banc::pixel(banc::ecran, 555, 305), couleur);
    EXPECT_EQ(banc::pixel(banc::ecran, 510, 321), couleur);
}

TEST_F(Caracteres, SlowWritingSoundsEachLetterButNotBlanks)
{
    const int avant = son_demandes(SON_POSE_LETTRE);
    EXPECT_EQ(car_affiche_lent(60, 560, "A  b", 1), 60 + car_largeur("A  b"));
    EXPECT_EQ(son_demandes(SON_POSE_LETTRE) - avant, 2);
    EXPECT_TRUE(banc::texte_a(banc::ecran, 60, 560, "A  B"));
    car_affiche(60, 580, "A  b");
    EXPECT_EQ(son_demandes(SON_POSE_LETTRE) - avant, 2) << "a plain write is silent";
}

// The watch function takes no argument, so its results have to travel through variables at
// namespace scope.
std::atomic<int> guets{0};
std::atomic<int> lettres_au_guet{0};

void guet_compte()
{
    ++guets;
    // Overwritten at each call, so it ends up holding the letter count seen by the last one. A
    // call made before the last letter's sound would leave it one short.
    lettres_au_guet = son_demandes(SON_POSE_LETTRE);
}

TEST_F(Caracteres, GuetRunsAfterEveryPauseOfSlowAndFadingTextOnly)
{
    car_fixe_guet(guet_compte);
    const int lettres = son_demandes(SON_POSE_LETTRE);
    guets = 0;
    car_affiche_lent(60, 600, "A  bc", 1);
    EXPECT_EQ(guets.load(), 3) << "one per letter, none for the blanks";
    EXPECT_EQ(lettres_au_guet.load() - lettres, 3) << "the last one after the last letter";
    guets = 0;
    car_affiche(60, 620, "A  bc");
    car_affiche_nombre(870, 175, 42, 1);
    EXPECT_EQ(guets.load(), 0) << "text written at once has no pause to watch in";
    const int xs[] = {860};
    const int ys[] = {155};
    const char *const textes[] = {"Energy : "};
    car_fondu(1, xs, ys, textes, 1);
    EXPECT_EQ(guets.load(), 10) << "one per pass of the fade";
    // The watch function outlives the test unless it is removed. The checks above are EXPECT,
    // which do not return, so this line is reached even when one fails.
    car_fixe_guet(nullptr);
}

TEST_F(Caracteres, CounterWrittenDuringAFadeIsOpaque)
{
    // A bomb thread redraws an energy counter while the panel captions fade in.
    std::atomic<bool> fin{false};
    std::atomic<int> ecritures{0};
    std::atomic<int> translucides{0};
    // A lambda that captures nothing can serve as the thread function, so its state comes in
    // through the void pointer. The struct and the atomics live on this stack frame, which must
    // not end before SDL_WaitThread.
    struct Partage {
        std::atomic<bool> *fin;
        std::atomic<int> *ecritures;
        std::atomic<int> *translucides;
    } partage{&fin, &ecritures, &translucides};
    SDL_Thread *compteur = SDL_CreateThread(
        [](void *d) -> int {
            auto *p = static_cast<Partage *>(d);
            while (!p->fin->load()) {
                {
                    // Held over both the write and the check, so other code that takes the lock
                    // cannot draw between them. The pause comes after this block, leaving the lock
                    // free for the fade.
                    Verrou verrou;
                    car_affiche_nombre(870, 175, 75, 1);
                    ++*p->ecritures;
                    if (!banc::texte_a(banc::ecran, 870, 175, "75%")) ++*p->translucides;
                }
                attente(3);
            }
            return 0;
        },
        &partage);
    ASSERT_NE(compteur, nullptr);

    const int avant = son_demandes(SON_FONDU);
    const int xs[] = {860, 860};
    const int ys[] = {155, 197};
    const char *const textes[] = {"Energy : 75%", "Score : 57"};
    car_fondu(2, xs, ys, textes, 20);
    // Must be set before the wait, since the thread loops until it sees it.
    fin = true;
    SDL_WaitThread(compteur, nullptr);

    EXPECT_EQ(son_demandes(SON_FONDU) - avant, 1);
    // Without at least one write, a count of zero translucent ones would prove nothing.
    EXPECT_GT(ecritures.load(), 0);
    EXPECT_EQ(translucides.load(), 0);
    // The fade must leave no picture with its alpha flag set, or later plain writes would be
    // blended.
    for (SDL_Surface *image : car_etat()->images) EXPECT_EQ(image->flags & SDL_SRCALPHA, 0u);
    EXPECT_FALSE(banc::zone_egale(banc::ecran, banc::fond, 860, 197, 60, 15)) << "nothing faded in";
}

TEST_F(Caracteres, FadeOfNothingStillSoundsAndWaits)
{
    const int avant = son_demandes(SON_FONDU);
    const Uint32 debut = SDL_GetTicks();
    // With a count of 0 the arrays may be null. The ten passes still run with a pause of 10 ms
    // each, hence the 100 ms minimum.
    car_fondu(0, nullptr, nullptr, nullptr, 10);
    EXPECT_GE(SDL_GetTicks() - debut, 100u);
    EXPECT_EQ(son_demandes(SON_FONDU) - avant, 1);
}

}  // namespace
