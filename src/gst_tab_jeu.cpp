#include "gst_tab_jeu.h"

static type_case case_vide = {CASE_VIDE, nullptr};

void tab_jeu_cree(type_obstacle_surfaces *) {}
void tab_jeu_initialise(int) {}
unsigned tab_jeu_manche() { return 0; }
void tab_jeu_affecte(int, int, void *, int) {}
void tab_jeu_affecte_position(void *, int) {}
int tab_jeu_case_vide(int, int) { return 1; }
int tab_jeu_case_contient(int, int, int genre) { return genre == CASE_VIDE; }
void tab_jeu_vide_case(int, int) {}
void tab_jeu_vide_case_bombe(type_bombe *) {}
const type_case &tab_jeu_case(int, int) { return case_vide; }
void tab_jeu_affiche_obstacles(int) {}
void tab_jeu_rafraichit() {}
void tab_jeu_restaure_fond() {}
void tab_jeu_place_boites(int, int) {}
void tab_jeu_place_monstres(int) {}
int tab_jeu_flamme(int, int) { return 1; }
int tab_jeu_deplacement_joueur(type_etre *) { return 1; }
int tab_jeu_deplacement_monstre(type_etre *) { return 1; }
int tab_jeu_deplacement_roquette(type_roquette *) { return 0; }
