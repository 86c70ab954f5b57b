// The bitmap font: 63 character pictures '!' to '_', written onto ecran at once, letter by
// letter, fading in or as numbers, and erased from fond. Callers hold the game lock or not:
// every function takes it itself and releases it across its waits.
#pragma once

#include <SDL/SDL.h>

constexpr int CAR_PREMIER = 33;  // '!'
constexpr int CAR_DERNIER = 95;  // '_'
constexpr int CAR_NOMBRE = CAR_DERNIER - CAR_PREMIER + 1;

struct type_car_surfaces {
    SDL_Surface *ecran;
    SDL_Surface *fond;
    SDL_Surface *images[CAR_NOMBRE];
    SDL_Rect source;
};

// The constructor: allocates the record and loads the 63 pictures. Main thread, once.
void car_cree(SDL_Surface *ecran, SDL_Surface *fond);

// Writes a text at once; returns the pen's x after it.
int car_affiche(int x, int y, const char *texte);

// Writes a text letter by letter with the letter sound and delai ms after each letter.
int car_affiche_lent(int x, int y, const char *texte, int delai);

// Fades n texts in, in ten passes, delai ms after each pass.
void car_fondu(int n, const int *xs, const int *ys, const char *const *textes, int delai);

// Clears the number's field, then writes the number, with '%' when pourcent is not 0. Any thread.
void car_affiche_nombre(int x, int y, int nombre, int pourcent);

// Erases cases x 15 by 16 pixels from fond.
void car_efface(int x, int y, int cases);

// Erases the width of a text by 16 pixels from fond.
void car_efface_texte(int x, int y, const char *texte);

// The width of a text in pixels, as the writer moves its pen.
int car_largeur(const char *texte);

// The x at which a text is centred in the field of width largeur that starts at x.
int car_centre(int x, int largeur, const char *texte);

// The font's record (read by tests).
const type_car_surfaces *car_etat();

// Called after every pause of slow and fading text, on the thread that writes it (the main
// thread), so that what happens meanwhile can be looked at within a letter: a text that takes
// seconds to write would otherwise hold up a quit request. Set once by main.
void car_fixe_guet(void (*guet)());
