// Shared helpers: loading, rectangles, failed checks, the game lock, the random draw and
// clipped screen updates. Every module uses these instead of calling the library directly.
#pragma once

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>

// Fills a rectangle from its four values, in field order.
void sdl_rect_affecte(SDL_Rect *rect, Sint16 x, Sint16 y, Uint16 w, Uint16 h);

// Loads a picture as IMG_Load gives it, or ends the program with status 20. Main thread, start-up.
SDL_Surface *img_secure_load(const char *nom);

// Loads a sound through an SDL data source, or ends the program with status 20. The audio
// device must be open. Main thread, start-up.
Mix_Chunk *mix_secure_load(const char *nom);

// Failed check: one line on standard error naming the source file, the line and the condition,
// then exit(20) so that SDL_Quit runs. Unlike assert, it never vanishes under NDEBUG.
[[noreturn]] void verification_echouee(const char *fichier, int ligne, const char *condition);
#define VERIFIE(condition)                                                   \
    do {                                                                     \
        if (!(condition)) verification_echouee(__FILE__, __LINE__, #condition); \
    } while (0)

// The game lock. SDL 1.2 on X11 is not thread-safe, and the main thread shares the board, the
// beings, the bomb records, the font, the face, the random generator and the surfaces with the
// bomb, rocket, monster and dialogue threads. So every thread holds this one recursive lock while
// it touches any of them or calls an SDL video or event function, and releases it across every
// sleep and wait (use attente, never SDL_Delay). Created once at start-up, before any thread.
void verrou_cree();
void verrou_prend();
void verrou_rend();

// Scope guard for the game lock.
class Verrou {
public:
    Verrou() { verrou_prend(); }
    ~Verrou() { verrou_rend(); }
    Verrou(const Verrou &) = delete;
    Verrou &operator=(const Verrou &) = delete;
};

// Sleeps ms milliseconds with the game lock fully released, then takes it back as deeply as the
// calling thread held it. Any thread.
void attente(Uint32 ms);

// A uniform integer in [0, n) from the one generator that srand seeded; n > 0. Any thread.
int hasard(int n);

// Gives a picture the transparent cyan (0, 255, 255) colour key in its own pixel format.
void image_transparente(SDL_Surface *image);

// SDL_UpdateRect clipped to the surface: SDL 1.2 skips a rectangle that reaches past the window's
// edge, so text or sprites near the edge would be drawn but never shown. An empty rectangle
// after clipping updates nothing (unlike SDL_UpdateRect's 0, 0, 0, 0). Caller holds the lock.
void ecran_rafraichit(SDL_Surface *ecran, int x, int y, int w, int h);
void ecran_rafraichit_rect(SDL_Surface *ecran, const SDL_Rect *rect);

// Starts a thread of the game (bomb, rocket, monster, box animation). Nobody waits for these
// threads, but a finished thread that is never joined keeps its stack for the whole run, so
// every start first joins the threads that have already ended, and so does the exit.
// Returns 0 when the thread could not be started. Any thread.
int fil_lance(int (*corps)(void *), void *donnee);

// Joins every game thread that has ended (also run at exit). Any thread.
void fils_recolte();

// Quit requests (the window's close button, SIGTERM or SIGINT) are counted as SDL posts them,
// before its event queue: that queue holds 127 events and throws away whatever comes once it is
// full, so a request behind a few seconds of mouse motion would otherwise be lost. The requests
// never enter the queue; whoever reads events for the game takes them from this count. Installed
// once after SDL_Init, main thread.
void demandes_quitter_surveille();

// The quit requests counted since the last call (0 when none came), taken. Any thread.
int demandes_quitter_prend();

// The pristine background (floor and panel as first drawn), kept by the main module so that
// bombs and boxes can restore the board without picking up ghosts of each other.
void fond_pur_fixe(SDL_Surface *image);
SDL_Surface *fond_pur();

