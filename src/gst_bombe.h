// The ring of 16 bomb records shared by laid bombs and decorative explosions, the bomb
// pictures, laying, the bomb thread with its flames and chain reactions.
#pragma once

#include <SDL/SDL.h>

struct type_etre;

constexpr int BOMBE_ANNEAU = 16;        // records in the ring
constexpr int BOMBE_NB_IMAGES = 9;      // 0-6 ticking, 7-8 explosion
constexpr int BOMBE_ETAPE_EXPLOSION = 7;
constexpr int BOMBE_ETAPE_FIN = 9;
// Handed out, its thread not yet started: nothing of it is drawn, but a flame may set it off.
constexpr int BOMBE_ETAPE_ATTENTE = -1;

struct type_bombe_surfaces {
    SDL_Rect source;
    SDL_Surface *ecran;
    SDL_Surface *fond;
    SDL_Surface *images[BOMBE_NB_IMAGES];
};

// Begins with its rectangle, so the board can record it by position.
struct type_bombe {
    SDL_Rect position;
    SDL_Surface *sauvegarde;
    type_bombe_surfaces *surfaces;
    Sint32 *nombre;
    Sint32 delai;
    Sint32 etape;
    Sint32 portee[4];
    type_etre *poseur;
    int en_cours;      // 1 from hand-out until its thread has ended
    unsigned manche;   // the board's laying when the bomb was laid
};

struct type_bmb_tab {
    Sint32 index;
    type_bombe *bombes[BOMBE_ANNEAU];
};

// The constructor: the ring, its save surfaces and the nine pictures. Main thread, once.
void bombe_cree(SDL_Surface *ecran, SDL_Surface *fond);

// Lays a bomb on the being's cell when it is empty or holds a being and a record of the ring is
// free (the next free one from index on); otherwise nothing at all happens. Main thread.
void bombe_pose(type_etre *etre, int puissance, int delai, Sint32 *nombre, type_etre *poseur);

// A decorative explosion at pixel (x, y), each picture shown delai ms; none when all sixteen
// records are under way. Main thread.
void bombe_explosion(int x, int y, int delai);

// Draws the current picture of every live bomb that lies in zone into fond (after a box has put
// the pristine background back there). Caller holds the lock.
void bombe_redessine_fond(const SDL_Rect *zone);

// The number of bombs and decorative explosions under way (for tests).
int bombe_en_cours();

// The ring (for tests).
const type_bmb_tab *bombe_anneau();
