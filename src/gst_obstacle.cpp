/*
 * Loads one picture per obstacle kind into a shared record, then creates, draws and erases single
 * obstacles through it. Each obstacle keeps a pointer to that record and picks its picture by
 * genre. Drawing blits to ecran and then updates the obstacle's rectangle there; erasing copies
 * the same rectangle back from fond. An obstacle made without a record can stand on the board, but
 * the drawing functions skip it.
 */
#include "gst_obstacle.h"

#include <cstdio>
#include <cstdlib>

#include "gst_divers.h"

namespace {

constexpr Uint8 ALPHA_METAL = 75;  // the metal border lets the floor show through

// Index = kind.
constexpr const char *obstacle_nom_fichiers[OBSTACLE_NOMBRE] = {
    "brique.gif", "pierre.gif", "metal.gif",   "calcaire.gif", "boite.gif",
    "bombe.gif",  "armure.gif", "poudre.gif",  "roquette.gif", "bonus_malus.gif"};

const char *fabrique_nom_obstacle(char *nom, size_t taille, const char *fichier)
{
    snprintf(nom, taille, "./Images/divers/%s", fichier);
    return nom;
}

// The blit writes the clipped rectangle back into its destination, so it works on a copy.
void blit(SDL_Surface *image, const SDL_Rect *source, SDL_Surface *cible, const SDL_Rect *position)
{
    SDL_Rect depuis = *source;
    SDL_Rect vers = *position;
    SDL_UpperBlit(image, &depuis, cible, &vers);
}

// Neither locks nor updates the screen: the public functions do both, which lets
// obstacle_redessine put two blits under one update.
void dessine(const type_obstacle *obstacle)
{
    const type_obstacle_surfaces *s = obstacle->obstacles;
    blit(s->images[obstacle->genre], &s->source, s->ecran, &obstacle->position);
}

// The same rectangle serves as source and destination, so fond must share ecran's coordinates.
void restaure(const type_obstacle *obstacle)
{
    const type_obstacle_surfaces *s = obstacle->obstacles;
    blit(s->fond, &obstacle->position, s->ecran, &obstacle->position);
}

}  // namespace

type_obstacle_surfaces *obstacle_cree(SDL_Surface *ecran, SDL_Surface *fond)
{
    Verrou verrou;
    auto *obstacles = static_cast<type_obstacle_surfaces *>(calloc(1, sizeof(type_obstacle_surfaces)));
    VERIFIE(obstacles != nullptr);
    for (int genre = 0; genre < OBSTACLE_NOMBRE; ++genre) {
        char nom[64];
        SDL_Surface *image =
            img_secure_load(fabrique_nom_obstacle(nom, sizeof nom, obstacle_nom_fichiers[genre]));
        // Kinds 4 to 9, the box and the bonuses, go through image_transparente; 0, 1 and 3 stay as
        // loaded.
        if (genre == OBSTACLE_METAL)
            SDL_SetAlpha(image, SDL_SRCALPHA, ALPHA_METAL);
        else if (genre >= OBSTACLE_BOITE)
            image_transparente(image);
        obstacles->images[genre] = image;
    }
    // The brick's size stands for every kind: a larger picture would be cut to it when drawn.
    SDL_Surface *brique = obstacles->images[OBSTACLE_BRIQUE];
    sdl_rect_affecte(&obstacles->source, 0, 0, static_cast<Uint16>(brique->w),
                     static_cast<Uint16>(brique->h));
    obstacles->ecran = ecran;
    obstacles->fond = fond;
    return obstacles;
}

type_obstacle *obstacle_alloue(type_obstacle_surfaces *obstacles, int genre, int x, int y)
{
    auto *obstacle = static_cast<type_obstacle *>(calloc(1, sizeof(type_obstacle)));
    // Every cell of the border needs one: a board with a hole in it lets beings walk off.
    VERIFIE(obstacle != nullptr);
    // Before the pictures are loaded an obstacle takes the size of a cell, the size they have.
    const Uint16 w = obstacles != nullptr ? obstacles->source.w : 50;
    const Uint16 h = obstacles != nullptr ? obstacles->source.h : 50;
    sdl_rect_affecte(&obstacle->position, static_cast<Sint16>(x), static_cast<Sint16>(y), w, h);
    obstacle->genre = genre;
    // Fixed here for good: giving the board a record later only affects obstacles laid afterwards.
    obstacle->obstacles = obstacles;
    return obstacle;
}

// Callers such as tab_jeu_flamme already hold a Verrou, so the lock has to be re-entrant.
void obstacle_affiche(type_obstacle *obstacle)
{
    Verrou verrou;
    if (obstacle->obstacles == nullptr) return;
    dessine(obstacle);
    ecran_rafraichit_rect(obstacle->obstacles->ecran, &obstacle->position);
}

// Reads the obstacle's rectangle, so it must run before the obstacle is freed, as
// tab_jeu_retire_obstacle does.
void obstacle_efface(type_obstacle *obstacle)
{
    Verrou verrou;
    if (obstacle->obstacles == nullptr) return;
    restaure(obstacle);
    ecran_rafraichit_rect(obstacle->obstacles->ecran, &obstacle->position);
}

void obstacle_redessine(type_obstacle *obstacle)
{
    Verrou verrou;
    if (obstacle->obstacles == nullptr) return;
    restaure(obstacle);
    dessine(obstacle);
    ecran_rafraichit_rect(obstacle->obstacles->ecran, &obstacle->position);
}
