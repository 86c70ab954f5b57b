#include "dynoclast.h"

#include <SDL/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <initializer_list>

#include "gst_bombe.h"
#include "gst_caracteres.h"
#include "gst_configure.h"
#include "gst_dialogue.h"
#include "gst_divers.h"
#include "gst_etre.h"
#include "gst_monstre.h"
#include "gst_obstacle.h"
#include "gst_roquette.h"
#include "gst_sons.h"
#include "gst_tab_jeu.h"
#include "gst_visage.h"

SDL_Surface *ecran = nullptr;
SDL_Surface *fond = nullptr;

namespace {

constexpr int LARGEUR_FENETRE = 1000;
constexpr int HAUTEUR_FENETRE = 650;
constexpr int PROFONDEUR = 16;

constexpr int BOITE_X = 200;
constexpr int BOITE_Y = 150;

constexpr type_position panneau_joueur1[3] = {{870, 175}, {870, 217}, {870, 259}};
constexpr type_position panneau_joueur2[3] = {{870, 455}, {870, 497}, {870, 539}};

type_etre *joueurs[2] = {nullptr, nullptr};

SDL_Surface *surface_comme_ecran()
{
    const SDL_PixelFormat *format = ecran->format;
    return SDL_CreateRGBSurface(SDL_HWSURFACE, ecran->w, ecran->h, format->BitsPerPixel,
                                format->Rmask, format->Gmask, format->Bmask, format->Amask);
}

// Blits into fond first, then onto ecran with the same rectangles, so that both hold one picture.
void dessine_partout(SDL_Surface *image, SDL_Rect source, SDL_Rect destination)
{
    SDL_Rect vers_fond = destination;
    SDL_UpperBlit(image, &source, fond, &vers_fond);
    SDL_Rect vers_ecran = destination;
    SDL_UpperBlit(image, &source, ecran, &vers_ecran);
}

// The pause on a key-down of Escape. Returns 1 when a new game was started, which ends the
// frame's event step and leaves the remaining events for the next frame.
int pause()
{
    monstre_suspend(0);
    if (menu_principal(1)) {
        monstre_tue_tous();
        manche_commence(joueurs, 0);
        return 1;
    }
    tab_jeu_affiche_obstacles(0);
    // Key-ups made while the menu was open never reached the players.
    etre_releve_touches(joueurs[0]);
    etre_releve_touches(joueurs[1]);
    monstre_suspend(1);
    return 0;
}

void evenements_de_la_frame()
{
    SDL_Event evenement;
    while (SDL_PollEvent(&evenement)) {
        if (evenement.type == SDL_QUIT) jeu_quitte();
        if (evenement.type == SDL_MOUSEMOTION && visage_souris_dessus()) visage_grimace();
        const bool touche = evenement.type == SDL_KEYDOWN || evenement.type == SDL_KEYUP;
        const int code = touche ? evenement.key.keysym.sym : SDLK_UNKNOWN;
        if (evenement.type == SDL_KEYDOWN && code == SDLK_ESCAPE) {
            if (pause()) return;
            continue;
        }
        etre_gere_touche(joueurs[0], code, evenement.type);
        etre_gere_touche(joueurs[1], code, evenement.type);
    }
}

void une_frame()
{
    etre_affiche(joueurs[0]);
    etre_affiche(joueurs[1]);
    attente(static_cast<Uint32>(config.vitesse_joueurs));
    visage_anime();
    evenements_de_la_frame();
    etre_anime(joueurs[0]);
    etre_anime(joueurs[1]);
}

}  // namespace

void fond_dessine()
{
    SDL_Surface *flat1 = img_secure_load("./Images/fond/flat1.gif");
    SDL_Surface *flat2 = img_secure_load("./Images/fond/flat2.gif");
    SDL_Surface *flat3 = img_secure_load("./Images/fond/flat3.gif");
    SDL_Surface *nova2 = img_secure_load("./Images/fond/nova2.gif");
    SDL_Surface *titre = img_secure_load("./Images/fond/dynoclast.gif");
    SDL_Surface *panneau = img_secure_load("./Images/fond/panneau_droite.gif");

    SDL_SetAlpha(flat2, SDL_SRCALPHA, 40);
    SDL_SetAlpha(flat3, SDL_SRCALPHA, 40);

    SDL_Rect cellule;
    sdl_rect_affecte(&cellule, 0, 0, TAB_JEU_CASE, TAB_JEU_CASE);
    for (int c = 0; c < TAB_JEU_LARGEUR; ++c) {
        for (int r = 0; r < TAB_JEU_HAUTEUR; ++r) {
            SDL_Rect ici;
            sdl_rect_affecte(&ici, static_cast<Sint16>(c * TAB_JEU_CASE),
                             static_cast<Sint16>(r * TAB_JEU_CASE), TAB_JEU_CASE, TAB_JEU_CASE);
            dessine_partout(flat1, cellule, ici);
            if (c % 2 == 0 && r % 2 == 0)
                dessine_partout(c % 4 == 0 && r % 4 == 0 ? flat3 : flat2, cellule, ici);
        }
    }

    SDL_Rect source;
    SDL_Rect destination;
    sdl_rect_affecte(&source, 0, 0, 150, 600);
    sdl_rect_affecte(&destination, 850, 50, 150, 600);
    dessine_partout(panneau, source, destination);
    sdl_rect_affecte(&source, 0, 0, 150, 50);
    sdl_rect_affecte(&destination, 850, 0, 150, 50);
    dessine_partout(nova2, source, destination);
    image_transparente(titre);
    sdl_rect_affecte(&source, 0, 0, 150, 23);
    sdl_rect_affecte(&destination, 850, 26, 150, 23);
    dessine_partout(titre, source, destination);

    for (SDL_Surface *image : {flat1, flat2, flat3, nova2, titre, panneau}) SDL_FreeSurface(image);
}

void jeu_quitte()
{
    // Taken for good: no bomb, rocket, monster or box thread may touch SDL or the board while
    // exit runs SDL_Quit and the static destructors; they stay parked on the lock.
    verrou_prend();
    const int ecrit = config_sauve();
    exit(ecrit ? 0 : 20);
}

void dynoclast_lance()
{
    // The main thread holds the game lock for the whole run and lets the other threads in
    // only while it sleeps or waits (attente).
    verrou_cree();
    verrou_prend();

    VERIFIE(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != -1);
    atexit(SDL_Quit);
    srand(static_cast<unsigned>(time(nullptr)));
    config_charge();
    SDL_WM_SetCaption("Dynoclast", "Dynoclast");
    ecran = SDL_SetVideoMode(LARGEUR_FENETRE, HAUTEUR_FENETRE, PROFONDEUR, 0);
    VERIFIE(ecran != nullptr);
    fond = surface_comme_ecran();
    VERIFIE(fond != nullptr);
    fond_dessine();

    SDL_Surface *pur = surface_comme_ecran();
    VERIFIE(pur != nullptr);
    SDL_UpperBlit(fond, nullptr, pur, nullptr);
    fond_pur_fixe(pur);

    tab_jeu_cree(nullptr);
    joueurs[0] = etre_cree_joueur(ecran, fond, config_touches_joueurs[0], "player/play", 1, 2,
                                  panneau_joueur1);
    joueurs[1] = etre_cree_joueur(ecran, fond, config_touches_joueurs[1], "player2/spos", 15, 10,
                                  panneau_joueur2);
    visage_cree(900, 300, ecran);
    son_cree(config.volume_son);
    dialogue_cree(ecran, fond);
    dialogue_fixe_redessin_fond(bombe_redessine_fond);
    monstre_cree(ecran, fond);
    car_cree(ecran, fond);
    bombe_cree(ecran, fond);
    type_obstacle_surfaces *obstacles = obstacle_cree(ecran, fond);
    roquette_cree(ecran, fond);
    tab_jeu_cree(obstacles);

    SDL_UpdateRect(ecran, 0, 0, 0, 0);
    tab_jeu_initialise(config.position_piliers);
    tab_jeu_affiche_obstacles(0);
    visage_anime();
    dialogue_message_va(BOITE_X, BOITE_Y, 2, 25, "Welcome  to  Dynoclast", "Dynoclast  team  2026",
                        " ", "Every  picture  and  sound", "of  this  game  is  made  by",
                        "its  own  generator", nullptr);
    joueurs_presente(joueurs);

    for (;;) {
        menu_principal(0);
        dialogue_rafraichit();
        manche_commence(joueurs, 0);
        while (manche_verifie_morts(joueurs)) une_frame();
    }
}

void manche_commence(type_etre **, int) {}

int manche_verifie_morts(type_etre **)
{
    return 1;
}

int menu_principal(int)
{
    return 1;
}

void aide_affiche() {}

void panneau_affiche_legendes(int) {}

void joueurs_presente(type_etre **) {}
