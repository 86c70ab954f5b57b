// The game's boxes: message boxes, menus and entry boxes drawn into fond and onto ecran, with
// two animated side pictures. Every box function runs on the main thread, returns with its box
// closed and leaves the screen over it not yet updated (the caller updates it).
#pragma once

#include <SDL/SDL.h>

constexpr int CHOIX_ANNULE = -1;

enum {
    SAISIE_TOUCHE = 0,  // one key, returned as its decimal key code
    SAISIE_NOMBRE = 1,  // digits
    SAISIE_TEXTE = 2    // digits, lower-case letters and space
};

struct type_dialogue_animation {
    SDL_Surface *images[4];
    int courant;
    SDL_Rect source;
    SDL_Rect positions[2];
};

struct type_dialogue_choix {
    SDL_Surface *images[2];
    SDL_Rect source;
    SDL_Rect position;
    int choix;
    int valide;
};

struct type_dialogue {
    SDL_Surface *ecran;
    SDL_Surface *fond;
    SDL_Surface *sauvegarde;
    SDL_Surface *boite;
    SDL_Rect source;
    SDL_Rect position;
    type_dialogue_animation animation;
    type_dialogue_choix choix;
};

// The constructor: loads the frame, side and pointer pictures. Main thread, once.
void dialogue_cree(SDL_Surface *ecran, SDL_Surface *fond);

// A message box from a NULL-terminated line array; closes on a key or a click inside it.
void dialogue_message(int x, int y, int lents, int espacement, const char *const *lignes);

// The same box, its lines as arguments ending with NULL.
void dialogue_message_va(int x, int y, int lents, int espacement, const char *premiere, ...);

// Drops every waiting event, then waits for a key press or a mouse-button press (inside the box
// placed last when dedans is 1). Quit requests go to the quit hook all the while.
void dialogue_attend(int dedans);

// Makes the rectangle of the box placed last visible.
void dialogue_rafraichit();

// A menu: returns the index of the chosen line after the title, or CHOIX_ANNULE on Escape.
int dialogue_menu(int x, int y, int lents, int ecart_titre, int espacement, const char *const *lignes);

// An entry box: returns the typed text (allocated, freed by the caller with free) or NULL on Escape.
char *dialogue_saisie(int x, int y, int lents, int ecart_titre, int espacement, int mode,
                      int longueur_max, const char *const *lignes);

// The box record (read by tests).
const type_dialogue *dialogue_etat();

// Called when a box closes, after the pristine background is back in fond over the box, so that
// what else lives in fond there (ticking bombs) is drawn into it again. Set once by main.
void dialogue_fixe_redessin_fond(void (*redessine)(const SDL_Rect *zone));

// Called whenever a box or the wait takes a quit request (the window's close button, SIGTERM),
// where it drops every other event it does not look for. Set once by main; a hook that returns,
// or none, lets the box go on as if the request had been dropped.
void dialogue_fixe_quitte(void (*quitte)());

// Hands the quit requests that came to the quit hook and drops every waiting event but the key
// presses, which stay in their order. Main thread only, since it pumps the window's events; main
// makes it the font's guet, so that the slow lines of a box or of the presentation neither hold
// a request up nor let the queue fill up meanwhile.
void dialogue_guette_quitte();
