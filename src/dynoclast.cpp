#include "dynoclast.h"

#include <SDL/SDL.h>

#include <array>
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

constexpr type_position cases_depart[2] = {{1, 2}, {15, 10}};

constexpr const char *numeraux[2] = {"I", "II"};
constexpr int POINTS_VIE = 500;

enum { CHOIX_NOUVELLE_PARTIE = 0, CHOIX_CONFIGURE, CHOIX_AIDE, CHOIX_QUITTE };

// How each player is shown on the side panel at start-up. The explosions come in the order
// above, left, on, right, below the pose, then on the start cell, with a 10 ms pause after the
// two listed (player I after the first and the third, player II after the second and fourth).
struct Presentation {
    const char *nom;
    int nom_x, nom_y;
    int pose_x, pose_y;
    int decalage;  // of the captions below player I's
    int pauses[2];
};
constexpr Presentation presentations[2] = {
    {"Player  I", 855, 120, 900, 185, 0, {0, 2}},
    {"Player  II", 855, 400, 900, 475, 280, {1, 3}},
};

void releve_touches(type_etre **joueurs_manche)
{
    etre_releve_touches(joueurs_manche[0]);
    etre_releve_touches(joueurs_manche[1]);
}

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
    releve_touches(joueurs);
    monstre_suspend(1);
    return 0;
}

void evenements_de_la_frame()
{
    SDL_Event evenement;
    for (;;) {
        const bool pris = SDL_PollEvent(&evenement) != 0;
        if (demandes_quitter_prend() > 0) jeu_quitte();
        if (!pris) break;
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

type_etre **dynoclast_demarre()
{
    verrou_cree();
    Verrou verrou;

    VERIFIE(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != -1);
    atexit(SDL_Quit);
    demandes_quitter_surveille();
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
    joueurs[0] = etre_cree_joueur(ecran, fond, config_touches_joueurs[0], "player/play",
                                  cases_depart[0].x, cases_depart[0].y, panneau_joueur1);
    joueurs[1] = etre_cree_joueur(ecran, fond, config_touches_joueurs[1], "player2/spos",
                                  cases_depart[1].x, cases_depart[1].y, panneau_joueur2);
    visage_cree(900, 300, ecran);
    son_cree(config.volume_son);
    dialogue_cree(ecran, fond);
    dialogue_fixe_redessin_fond(bombe_redessine_fond);
    // Closing the window or a SIGTERM (what a log-out sends first) quits from inside a box as
    // in a round, and is looked for between the letters of slow text too: the settings changed
    // in this session are saved however long the title or a menu takes to write.
    dialogue_fixe_quitte(jeu_quitte);
    monstre_cree(ecran, fond);
    car_cree(ecran, fond);
    car_fixe_guet(dialogue_guette_quitte);
    bombe_cree(ecran, fond);
    type_obstacle_surfaces *obstacles = obstacle_cree(ecran, fond);
    roquette_cree(ecran, fond);
    tab_jeu_cree(obstacles);

    SDL_UpdateRect(ecran, 0, 0, 0, 0);
    tab_jeu_initialise(config.position_piliers);
    tab_jeu_affiche_obstacles(0);
    visage_anime();
    return joueurs;
}

void dynoclast_lance()
{
    // The main thread holds the game lock for the whole run and lets the other threads in
    // only while it sleeps or waits (attente).
    verrou_cree();
    verrou_prend();

    dynoclast_demarre();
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

// ---------------------------------------------------------------------------------------------
// Rounds and the round rule.

void manche_commence(type_etre **joueurs_manche, int garder)
{
    Verrou verrou;
    son_ajuste_volume(config.volume_son);
    tab_jeu_initialise(config.position_piliers);
    tab_jeu_restaure_fond();
    for (int i = 0; i < 2; ++i)
        etre_place(joueurs_manche[i], cases_depart[i].x, cases_depart[i].y);
    for (int i = 0; i < 2; ++i) etre_affiche(joueurs_manche[i]);
    tab_jeu_affiche_obstacles(0);
    tab_jeu_place_boites(config.pourcentage_cases, config.pourcentage_bonus);
    son_joue(SON_GLISSE);
    tab_jeu_affiche_obstacles(1);
    tab_jeu_place_monstres(config.nombre_monstres);
    for (int i = 0; i < 2; ++i) {
        etre_initialise(joueurs_manche[i], garder);
        etre_efface_compteurs(joueurs_manche[i]);
        etre_affiche_compteurs(joueurs_manche[i]);
    }
    // Key states would otherwise survive into the new round: a key let go while a box was open
    // never reached its player, who would walk on by himself.
    releve_touches(joueurs_manche);
}

int manche_verifie_morts(type_etre **joueurs_manche)
{
    Verrou verrou;
    int mort = -1;
    for (int i = 0; i < 2 && mort < 0; ++i)
        if (joueurs_manche[i]->energie <= 0 && joueurs_manche[i]->arrete) mort = i;
    if (mort < 0) return 1;
    const int autre = 1 - mort;
    type_etre *perdant = joueurs_manche[mort];
    type_etre *survivant = joueurs_manche[autre];

    dialogue_attend(0);
    monstre_tue_tous();

    std::array<char, 40> premiere{};
    std::array<char, 40> seconde{};
    snprintf(premiere.data(), premiere.size(), "Player %s  is  dead", numeraux[mort]);
    // Read only now: a hurt taken during the wait counts.
    const bool tous_deux = survivant->energie <= 0;
    if (tous_deux) {
        snprintf(seconde.data(), seconde.size(), "as  the  Player %s", numeraux[autre]);
        etre_ajoute_score(perdant, POINTS_VIE);
    } else {
        snprintf(seconde.data(), seconde.size(), "Player %s  has 500 points  more",
                 numeraux[autre]);
    }
    dialogue_message_va(BOITE_X, BOITE_Y, 1, 25, "Very  nice  news :", " ", premiere.data(),
                        seconde.data(), nullptr);
    releve_touches(joueurs_manche);
    etre_ajoute_score(survivant, POINTS_VIE);

    if (!etre_perd_vie(perdant)) {
        manche_commence(joueurs_manche, 1);
        return 1;
    }

    int gagnant = autre;
    if (tous_deux && etre_perd_vie(survivant))
        gagnant = joueurs_manche[0]->score >= joueurs_manche[1]->score ? 0 : 1;
    std::array<char, 24> nom_gagnant{};
    snprintf(nom_gagnant.data(), nom_gagnant.size(), "* Player %s *", numeraux[gagnant]);
    dialogue_message_va(BOITE_X, BOITE_Y, 4, 25, "The winner is :", " ", nom_gagnant.data(),
                        "congratulations", nullptr);
    releve_touches(joueurs_manche);
    return 0;
}

// ---------------------------------------------------------------------------------------------
// The main and pause menu, and the help pages.

int menu_principal(int en_jeu)
{
    Verrou verrou;
    static const char *const lignes[] = {" Make  your  choice  :", "new game", "configure", "help",
                                         "exit game", nullptr};
    for (;;) {
        switch (dialogue_menu(BOITE_X, BOITE_Y, 1, 10, 29, lignes)) {
        case CHOIX_NOUVELLE_PARTIE:
            dialogue_rafraichit();
            return 1;
        case CHOIX_CONFIGURE:
            config_menu_principal();
            // The volume chosen there is heard at once, not only from the next round.
            son_ajuste_volume(config.volume_son);
            break;
        case CHOIX_AIDE:
            aide_affiche();
            break;
        case CHOIX_QUITTE:
            jeu_quitte();
        case CHOIX_ANNULE:
            if (!en_jeu) jeu_quitte();
            dialogue_rafraichit();
            return 0;
        default:
            VERIFIE(!"a choice of the main menu");
        }
    }
}

void aide_affiche()
{
    static const char *const regles[] = {"This  is  a  deathmatch  game", "The  player  who  has  no",
                                         "more  life  is  the  loser", " ",
                                         "I hope it will not be you !", nullptr};
    static const char *const remerciements[] = {"Credits :",
                                                "Dynoclast  team  2026",
                                                "Written  in  C++  on  SDL",
                                                " ",
                                                "Every  picture  and  sound",
                                                "is  made  by  the  game's",
                                                "own  generator",
                                                "Read  its  source  to  know  more",
                                                nullptr};
    // Player II's keys as the key table holds them: keypad Enter drops, keypad 0 fires.
    static const char *const touches[] = {"The  default  keys  are :",
                                          "down left up right drop fire",
                                          "PI : s  q  z  d  tab  left-ctrl  ",
                                          "PII : ,kpepad, 2  4  8  6  enter  0",
                                          " ",
                                          "Have a good play",
                                          nullptr};
    for (const char *const *page : {regles, remerciements, touches})
        dialogue_message(BOITE_X, BOITE_Y, 0, 25, page);
}

// ---------------------------------------------------------------------------------------------
// The side panel and the presentation of the players.

void panneau_affiche_legendes(int decalage)
{
    static const char *const legendes[] = {"Energy : ", "Score : ", "Life :"};
    const int xs[] = {860, 860, 860};
    const int ys[] = {155 + decalage, 197 + decalage, 239 + decalage};
    car_fondu(3, xs, ys, legendes, 160);
}

void joueurs_presente(type_etre **joueurs_presentes)
{
    Verrou verrou;
    for (int i = 0; i < 2; ++i) {
        const Presentation &p = presentations[i];
        car_affiche_lent(p.nom_x, p.nom_y, p.nom, 100);
        etre_presente(joueurs_presentes[i], p.pose_x, p.pose_y);
        attente(150);
        const int x = p.pose_x;
        const int y = p.pose_y;
        const type_position explosions[] = {{x, y - 50},
                                            {x - 50, y},
                                            {x, y},
                                            {x + 50, y},
                                            {x, y + 50},
                                            {cases_depart[i].x * TAB_JEU_CASE,
                                             cases_depart[i].y * TAB_JEU_CASE}};
        for (int e = 0; e < 6; ++e) {
            bombe_explosion(explosions[e].x, explosions[e].y, 250);
            if (e == p.pauses[0] || e == p.pauses[1]) attente(10);
        }
        attente(550);
        etre_affiche(joueurs_presentes[i]);
        panneau_affiche_legendes(p.decalage);
        etre_affiche_compteurs(joueurs_presentes[i]);
    }
}
