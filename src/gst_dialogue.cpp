#include "gst_dialogue.h"

static type_dialogue dialogue;

void dialogue_cree(SDL_Surface *, SDL_Surface *) {}
void dialogue_message(int, int, int, int, const char *const *) {}
void dialogue_message_va(int, int, int, int, const char *, ...) {}
void dialogue_attend(int) {}
void dialogue_rafraichit() {}
int dialogue_menu(int, int, int, int, int, const char *const *) { return CHOIX_ANNULE; }
char *dialogue_saisie(int, int, int, int, int, int, int, const char *const *) { return nullptr; }
const type_dialogue *dialogue_etat() { return &dialogue; }
void dialogue_fixe_redessin_fond(void (*)(const SDL_Rect *)) {}
