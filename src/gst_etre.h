// Beings: the two players and the monsters. Their record, pictures and placement, keys,
// movement and animation, energy, score, lives, hurt and death. Every function takes the game
// lock itself, so a hurt from another thread never lands in the middle of an animation step.
#pragma once

#include <SDL/SDL.h>

enum { BAS = 0, GAUCHE, HAUT, DROITE };
enum { MARCHE = 0, TIR, BLESSURE, MORT };

constexpr int ETRE_NB_ANIMATIONS = 4;
constexpr int ETRE_NB_DIRECTIONS = 4;
constexpr int ETRE_NB_TOUCHES = 6;

struct type_position {
    Sint32 x;
    Sint32 y;
};

struct type_arme {
    Sint32 nombre;
    Sint32 puissance;
    Sint32 delai;
};

struct type_animation {
    Sint32 nb_images;
    SDL_Surface **images[ETRE_NB_DIRECTIONS];
};

struct type_etre {
    SDL_Rect position;
    SDL_Rect ancienne_position;
    SDL_Rect source;
    Sint32 case_x;
    Sint32 case_y;
    SDL_Surface *ecran;
    SDL_Surface *fond;
    Sint32 *touches;
    Sint32 etat_touches[ETRE_NB_TOUCHES];
    Sint32 direction;
    Sint32 animation;
    Sint32 image;
    Sint32 attente;
    Sint32 arrete;
    type_animation animations[ETRE_NB_ANIMATIONS];
    type_arme bombes;
    type_arme roquettes;
    Sint32 energie;
    Sint32 score;
    Sint32 vies;
    Sint32 ralenti;
    type_position panneau[3];
    int (*deplacement)(type_etre *etre);
    Sint32 son_plainte;
    Sint32 son_mort;
};

// Construction and placement.
type_etre *etre_cree(SDL_Surface *ecran, SDL_Surface *fond, Sint32 *touches, const char *prefixe,
                     int case_x, int case_y, const type_position *panneau);
type_etre *etre_cree_joueur(SDL_Surface *ecran, SDL_Surface *fond, Sint32 *touches,
                            const char *prefixe, int case_x, int case_y,
                            const type_position *panneau);
type_etre *etre_duplique(const type_etre *modele, int case_x, int case_y);
// Releases a copy made by etre_duplique (the record alone). It must be off the board already.
void etre_libere(type_etre *etre);
void etre_initialise(type_etre *etre, int garder);
void etre_place(type_etre *etre, int case_x, int case_y);
void etre_affiche(type_etre *etre);
void etre_efface(type_etre *etre);

// The cell arithmetic behind placing and walking (the module's own, declared for its tests).
// Columns and rows are the x and y of position divided by 50, rounded half up.
void etre_ajuste_taille(type_etre *etre);   // w, h of position from the current picture
void etre_calcule_case_x(type_etre *etre);  // case_x from x
void etre_calcule_case_y(type_etre *etre);  // case_y from y
void etre_centre_x(type_etre *etre);        // picture centred in its column
void etre_aligne_y(type_etre *etre);        // top of the picture on the top of its row
void etre_cale_x(type_etre *etre);          // pushed against the left or right of its column

// Keys, movement and animation.
void etre_gere_touche(type_etre *etre, int touche, int type);
int etre_anime(type_etre *etre);
void etre_tourne(type_etre *etre, int direction);
// Sets the four direction key states from the real keyboard (SDL_GetKeyState), so that key-ups
// dropped while a box was open do not leave a player walking by himself. Main thread.
void etre_releve_touches(type_etre *etre);

// Energy, score, lives, hurt and death.
void etre_blesse(type_etre *etre, int change);
int etre_ajoute_energie(type_etre *etre, int change);
void etre_ajoute_score(type_etre *etre, int points);
int etre_perd_vie(type_etre *etre);
void etre_affiche_compteurs(type_etre *etre);
void etre_efface_compteurs(type_etre *etre);
void etre_presente(type_etre *etre, int x, int y);
