// Test bench shared by the arena modules' tests (bombs, rockets, beings, monsters), built on the
// presentation bench: the board, the players on their start cells, the face, the sound bank, the
// font, the bombs and the obstacles, made once per test program and laid afresh for each test.
#pragma once

#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <chrono>
#include <functional>
#include <thread>

#include "gst_bombe.h"
#include "gst_caracteres.h"
#include "gst_configure.h"
#include "gst_divers.h"
#include "gst_etre.h"
#include "gst_obstacle.h"
#include "gst_roquette.h"
#include "gst_sons.h"
#include "gst_tab_jeu.h"
#include "gst_visage.h"
#include "presentation_banc.h"

namespace banc {

inline constexpr type_position panneau_joueur1[3] = {{870, 175}, {870, 217}, {870, 259}};
inline constexpr type_position panneau_joueur2[3] = {{870, 455}, {870, 497}, {870, 539}};

// Player I's keys as the settings first give them: down, left, up, right, bomb, rocket.
inline constexpr Sint32 rangee_joueur1[ETRE_NB_TOUCHES] = {SDLK_s, SDLK_q, SDLK_z,
                                                           SDLK_d, SDLK_TAB, SDLK_LCTRL};
// Player II's: the keypad's 2, 4, 8, 6, Enter and 0.
inline constexpr Sint32 rangee_joueur2[ETRE_NB_TOUCHES] = {SDLK_KP2, SDLK_KP4,      SDLK_KP8,
                                                           SDLK_KP6, SDLK_KP_ENTER, SDLK_KP0};

// The players' keys: all zero until a test program fills them.
inline Sint32 touches1[ETRE_NB_TOUCHES];
inline Sint32 touches2[ETRE_NB_TOUCHES];
inline type_etre *joueur = nullptr;
inline type_etre *autre = nullptr;  // player II, in the arenas that have him
inline type_obstacle_surfaces *obstacles = nullptr;

// First half of the constructors: the board, player I on (1, 2) and, with two players, player II
// on (15, 10), the face and the sound bank. Call it from banc::prepare.
inline void arene_cree_joueurs(int joueurs)
{
    tab_jeu_cree(nullptr);
    joueur = etre_cree_joueur(ecran, fond, touches1, "player/play", 1, 2, panneau_joueur1);
    if (joueurs > 1)
        autre = etre_cree_joueur(ecran, fond, touches2, "player2/spos", 15, 10, panneau_joueur2);
    visage_cree(900, 300, ecran);
    son_cree(config.volume_son);
}

// Second half: the font, the bombs and the obstacles, which the board then holds.
inline void arene_cree_decor()
{
    car_cree(ecran, fond);
    bombe_cree(ecran, fond);
    obstacles = obstacle_cree(ecran, fond);
    tab_jeu_cree(obstacles);
}

// A fresh round: default settings, the board laid with that pillar setting, the screen showing
// fond, the players as a round starts them (still on the cells they were last put on).
inline void arene_remet(int pilier)
{
    Verrou verrou;
    config_defauts();
    tab_jeu_initialise(pilier);
    SDL_UpperBlit(fond, nullptr, ecran, nullptr);
    for (type_etre *etre : {joueur, autre})
        if (etre != nullptr) etre_initialise(etre, 0);
}

// The players back on their start cells, (1, 2) and (15, 10).
inline void arene_place_joueurs()
{
    Verrou verrou;
    etre_place(joueur, 1, 2);
    if (autre != nullptr) etre_place(autre, 15, 10);
}

// Waits for the condition, looking again every `pas`, for `limite` at most.
inline bool attend(const std::function<bool()> &condition,
                   std::chrono::milliseconds limite = std::chrono::seconds(20),
                   std::chrono::milliseconds pas = std::chrono::milliseconds(2))
{
    const auto fin = std::chrono::steady_clock::now() + limite;
    while (std::chrono::steady_clock::now() < fin) {
        if (condition()) return true;
        std::this_thread::sleep_for(pas);
    }
    return condition();
}

// No bomb ticking or exploding and no rocket flying.
inline bool plus_rien_en_cours()
{
    Verrou verrou;
    return bombe_en_cours() == 0 && roquette_en_vol() == 0;
}

inline type_obstacle *met_obstacle(int x, int y, int genre)
{
    Verrou verrou;
    type_obstacle *o = obstacle_alloue(obstacles, genre, x * TAB_JEU_CASE, y * TAB_JEU_CASE);
    tab_jeu_affecte(x, y, o, CASE_OBSTACLE);
    obstacle_affiche(o);
    return o;
}

inline int genre_obstacle(int x, int y)
{
    Verrou verrou;
    const type_case &c = tab_jeu_case(x, y);
    return c.genre == CASE_OBSTACLE ? static_cast<type_obstacle *>(c.objet)->genre : -1;
}

inline Sint32 lit(const Sint32 &valeur)
{
    Verrou verrou;
    return valeur;
}

// Fixture base of the tests that lay bombs and fire rockets themselves.
class ArmesTest : public ::testing::Test {
protected:
    // What the bombs and rockets of a test point at lives as long as the fixture, so that one
    // still under way after a failed check never writes into a finished test's stack.
    Sint32 stock = 1;
    Sint32 stock2 = 1;
    type_etre personne{};  // lays bombs while standing on no cell
};

}  // namespace banc
