#include "gst_etre.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "gst_bombe.h"
#include "gst_caracteres.h"
#include "gst_configure.h"
#include "gst_divers.h"
#include "gst_roquette.h"
#include "gst_sons.h"
#include "gst_tab_jeu.h"
#include "gst_visage.h"

namespace {

// Pictures per direction of each animation, in animation order; their letters follow one
// another from 'a': walking a-d, firing e-f, hurt g, dying h-l.
constexpr int nb_images_animation[ETRE_NB_ANIMATIONS] = {4, 2, 1, 5};

// Entries of a key table row after the four directions.
constexpr int TOUCHE_BOMBE = 4;
constexpr int TOUCHE_TIR = 5;

constexpr int PAS_MARCHE = 10;       // pixels per walking step
constexpr int MARGE_DROITE = 2;      // pixels left free at a column's right edge
constexpr int DIVISEUR_RALENTI = 3;  // a slowed being walks 10 / 3 pixels

// Steps to skip, counted in calls of etre_anime.
constexpr int ATTENTE_UN_PAS = 1;
constexpr int ATTENTE_TIR = 3;
constexpr int ATTENTE_BLESSURE = 5;
constexpr int ATTENTE_MORT = 10;

constexpr int BOMBE_DELAI_DEPART = 350;  // ms per step of a laid bomb's animation
constexpr int ROQUETTE_PREMIER_PAS = 50;  // ms before the rocket's first step

// The panel counters: energy, score, lives, each erased over 5 character cells.
constexpr int PANNEAU_ENERGIE = 0;
constexpr int PANNEAU_SCORE = 1;
constexpr int PANNEAU_VIES = 2;
constexpr int PANNEAU_CASES = 5;

constexpr int POSE_COTE = 50;             // the presentation square
constexpr Uint32 POSE_ATTENTE_DEBUT = 450;  // ms of the standing picture
constexpr Uint32 POSE_ATTENTE_IMAGE = 200;  // ms of each firing picture

enum { AXE_VERTICAL = 0, AXE_HORIZONTAL = 1 };

SDL_Surface *image_courante(const type_etre *etre)
{
    return etre->animations[etre->animation].images[etre->direction][etre->image];
}

// "./Images/" + prefix + letter of the running picture number + direction digit + ".gif".
void fabrique_nom_etre(char *nom, size_t taille, const char *prefixe, int numero, int chiffre)
{
    snprintf(nom, taille, "./Images/%s%c%d.gif", prefixe, 'a' + numero, chiffre);
}

// The 48 pictures, in the order animation, direction, picture: the first missing file in that
// order is the one the load failure names.
void charge_images(type_etre *etre, const char *prefixe)
{
    int numero = 0;
    for (int a = 0; a < ETRE_NB_ANIMATIONS; ++a) {
        type_animation &animation = etre->animations[a];
        animation.nb_images = nb_images_animation[a];
        for (int d = 0; d < ETRE_NB_DIRECTIONS; ++d) {
            auto **images = static_cast<SDL_Surface **>(
                calloc(static_cast<size_t>(animation.nb_images), sizeof(SDL_Surface *)));
            VERIFIE(images != nullptr);
            // The dying pictures exist facing down only and serve all four directions.
            const int chiffre = a == MORT ? 0 : d;
            for (int i = 0; i < animation.nb_images; ++i) {
                char nom[256];
                fabrique_nom_etre(nom, sizeof nom, prefixe, numero + i, chiffre);
                images[i] = img_secure_load(nom);
                image_transparente(images[i]);
            }
            animation.images[d] = images;
        }
        numero += animation.nb_images;
    }
}

void etre_rafraichit(type_etre *etre)
{
    ecran_rafraichit_rect(etre->ecran, &etre->position);
    ecran_rafraichit_rect(etre->ecran, &etre->ancienne_position);
}

// Copies fond over a rectangle of ecran (the blit clips its own copy of the rectangle).
void restaure_fond(type_etre *etre, SDL_Rect zone)
{
    SDL_Rect destination = zone;
    SDL_UpperBlit(etre->fond, &zone, etre->ecran, &destination);
}

// Turns to the first held direction key (down, left, up, right), or stops.
int etre_cherche_direction(type_etre *etre)
{
    if (etre->animation != MARCHE) return 0;
    for (int d = 0; d < ETRE_NB_DIRECTIONS; ++d) {
        if (etre->etat_touches[d] == SDL_KEYDOWN) {
            etre_tourne(etre, d);
            return 1;
        }
    }
    etre->arrete = 1;
    etre->attente = ATTENTE_UN_PAS;
    return 0;
}

// Starts the firing; the rocket leaves at the animation's second picture.
void etre_tire(type_etre *etre)
{
    etre->ancienne_position = etre->position;
    etre->animation = TIR;
    etre->attente = ATTENTE_TIR;
    etre->image = 0;
    etre->arrete = 0;
    etre_ajuste_taille(etre);
    etre_centre_x(etre);
    etre_aligne_y(etre);
}

int pas_effectif(const type_etre *etre, int pas)
{
    return etre->ralenti ? pas / DIVISEUR_RALENTI : pas;
}

void etre_avance_x(type_etre *etre, int pas)
{
    etre->position.x = static_cast<Sint16>(etre->position.x + pas_effectif(etre, pas));
    etre_calcule_case_x(etre);
}

void etre_avance_y(type_etre *etre, int pas)
{
    etre->position.y = static_cast<Sint16>(etre->position.y + pas_effectif(etre, pas));
    etre_calcule_case_y(etre);
}

void etre_recule(type_etre *etre)
{
    etre->position.x = etre->ancienne_position.x;
    etre->position.y = etre->ancienne_position.y;
    etre_calcule_case_x(etre);
    etre_calcule_case_y(etre);
}

// Refused sideways, back where it was: against the side of its own column that it walked
// towards, flush with the left edge or 2 pixels short of the right one. The side is not taken
// from where x lies in the column, as a turn takes it: a walker refused half-way between two
// cells would then land on the far side of its column, away from where it was going.
void etre_bute_x(type_etre *etre)
{
    etre_calcule_case_x(etre);
    const int gauche = etre->case_x * TAB_JEU_CASE;
    etre->position.x = static_cast<Sint16>(
        etre->direction == GAUCHE ? gauche : gauche + TAB_JEU_CASE - MARGE_DROITE - etre->position.w);
}

// After a step along one axis: fits the cross axis to the grid and asks the move test.
int etre_essaie_pas(type_etre *etre, int axe)
{
    if (axe == AXE_VERTICAL)
        etre_centre_x(etre);
    else
        etre_aligne_y(etre);
    const int resultat = etre->deplacement(etre);
    if (resultat == 1 || resultat == 2) {
        // Still within the cell it started from: a being walking sideways keeps its height.
        if (resultat == 2 && axe == AXE_HORIZONTAL) etre->position.y = etre->ancienne_position.y;
        return 1;
    }
    etre_recule(etre);
    if (axe == AXE_VERTICAL)
        etre_aligne_y(etre);
    else
        etre_bute_x(etre);
    return 0;
}

int etre_marche(type_etre *etre)
{
    // The move test must see the board without the walker in it; a walker only ever takes its
    // own record out, never that of another being.
    const type_case &depart = tab_jeu_case(etre->case_x, etre->case_y);
    if (depart.genre == CASE_ETRE && depart.objet == etre)
        tab_jeu_vide_case(etre->case_x, etre->case_y);
    etre->ancienne_position = etre->position;
    // The walking pictures cycle on every step, kept or refused: a blocked being treads.
    etre->image = (etre->image + 1) % etre->animations[MARCHE].nb_images;
    etre_ajuste_taille(etre);
    int garde = 0;
    switch (etre->direction) {
    case BAS:
        etre_avance_y(etre, PAS_MARCHE);
        garde = etre_essaie_pas(etre, AXE_VERTICAL);
        break;
    case GAUCHE:
        etre_avance_x(etre, -PAS_MARCHE);
        garde = etre_essaie_pas(etre, AXE_HORIZONTAL);
        break;
    case HAUT:
        etre_avance_y(etre, -PAS_MARCHE);
        garde = etre_essaie_pas(etre, AXE_VERTICAL);
        break;
    default:
        etre_avance_x(etre, PAS_MARCHE);
        garde = etre_essaie_pas(etre, AXE_HORIZONTAL);
        break;
    }
    // The move test lets a step end only in an empty cell or on the bomb the walker already
    // stood on, and a bomb does not record it.
    if (tab_jeu_case_vide(etre->case_x, etre->case_y))
        tab_jeu_affecte(etre->case_x, etre->case_y, etre, CASE_ETRE);
    return garde;
}

// Firing, hurt or dying: the next picture, or back to walking after the last.
int etre_joue_animation(type_etre *etre)
{
    etre->ancienne_position = etre->position;
    etre->image += 1;
    if (etre->image >= etre->animations[etre->animation].nb_images) {
        etre->image = 0;
        etre->animation = MARCHE;
        etre_cherche_direction(etre);
        etre_ajuste_taille(etre);
        etre_centre_x(etre);
    } else {
        if (etre->animation == TIR)
            roquette_tire(etre->case_x, etre->case_y, etre->direction, ROQUETTE_PREMIER_PAS,
                          &etre->roquettes.nombre);
        etre->attente = ATTENTE_UN_PAS;
        etre_ajuste_taille(etre);
        etre_centre_x(etre);
    }
    return 1;
}

// A hurt or a death puts the being on its column's centre and its row's top in its new picture.
// The hit comes from another thread and can land between a walking step and the drawing of it:
// the place the being was last drawn at is put back to the background before it is forgotten,
// and the new picture is drawn at once, so no strip of the old one stays behind.
void etre_change_de_pose(type_etre *etre)
{
    restaure_fond(etre, etre->ancienne_position);
    ecran_rafraichit_rect(etre->ecran, &etre->ancienne_position);
    etre->ancienne_position = etre->position;
    etre_ajuste_taille(etre);
    etre_centre_x(etre);
    etre_aligne_y(etre);
    etre_affiche(etre);
}

void etre_meurt(type_etre *etre)
{
    son_joue(etre->son_mort);
    etre->animation = MORT;
    etre->image = 0;
    etre->arrete = 0;
    etre->attente = ATTENTE_MORT;
    etre_change_de_pose(etre);
    visage_grimace();
}

void affiche_compteur(const type_etre *etre, int compteur, int valeur, int pourcent)
{
    car_affiche_nombre(etre->panneau[compteur].x, etre->panneau[compteur].y, valeur, pourcent);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Record, pictures and placement

type_etre *etre_cree(SDL_Surface *ecran, SDL_Surface *fond, Sint32 *touches, const char *prefixe,
                     int case_x, int case_y, const type_position *panneau)
{
    Verrou verrou;
    auto *etre = static_cast<type_etre *>(calloc(1, sizeof(type_etre)));
    VERIFIE(etre != NULL);
    etre->touches = touches;
    for (Sint32 &etat : etre->etat_touches) etat = SDL_KEYUP;
    charge_images(etre, prefixe);
    etre->ecran = ecran;
    etre->fond = fond;
    etre_initialise(etre, 0);
    etre_place(etre, case_x, case_y);
    if (panneau != nullptr)
        memcpy(etre->panneau, panneau, sizeof etre->panneau);
    else
        etre->panneau[PANNEAU_ENERGIE].x = -1;
    return etre;
}

type_etre *etre_cree_joueur(SDL_Surface *ecran, SDL_Surface *fond, Sint32 *touches,
                            const char *prefixe, int case_x, int case_y,
                            const type_position *panneau)
{
    Verrou verrou;
    type_etre *etre = etre_cree(ecran, fond, touches, prefixe, case_x, case_y, panneau);
    etre->deplacement = tab_jeu_deplacement_joueur;
    etre->son_plainte = SON_PLAINTE;
    etre->son_mort = SON_MORT0;
    return etre;
}

type_etre *etre_duplique(const type_etre *modele, int case_x, int case_y)
{
    Verrou verrou;
    auto *nouveau = static_cast<type_etre *>(malloc(sizeof(type_etre)));
    VERIFIE(nouveau != NULL);
    memcpy(nouveau, modele, sizeof(type_etre));
    etre_place(nouveau, case_x, case_y);
    return nouveau;
}

void etre_libere(type_etre *etre)
{
    free(etre);
}

void etre_initialise(type_etre *etre, int garder)
{
    Verrou verrou;
    etre->bombes.nombre = 1;
    etre->bombes.puissance = 1;
    etre->bombes.delai = BOMBE_DELAI_DEPART;
    etre->roquettes.nombre = 1;
    etre->energie = config.energie_joueurs;
    if (garder == 0) {
        etre->score = 0;
        etre->vies = config.nombre_vies;
    }
    etre->ralenti = 0;
    etre->animation = MARCHE;
    etre->image = 0;
    etre->direction = BAS;
    etre->arrete = 1;
    etre->attente = ATTENTE_UN_PAS;
}

void etre_place(type_etre *etre, int case_x, int case_y)
{
    Verrou verrou;
    etre->source.x = 0;
    etre->source.y = 0;
    etre->position.x = static_cast<Sint16>(case_x * TAB_JEU_CASE);
    etre->position.y = static_cast<Sint16>(case_y * TAB_JEU_CASE);
    etre->case_x = case_x;
    etre->case_y = case_y;
    etre_ajuste_taille(etre);
    etre_centre_x(etre);
    etre->ancienne_position = etre->position;
    if (tab_jeu_case_vide(case_x, case_y)) tab_jeu_affecte(case_x, case_y, etre, CASE_ETRE);
}

void etre_affiche(type_etre *etre)
{
    Verrou verrou;
    restaure_fond(etre, etre->ancienne_position);
    etre->source.w = etre->position.w;
    etre->source.h = etre->position.h;
    SDL_Rect destination = etre->position;
    SDL_UpperBlit(image_courante(etre), &etre->source, etre->ecran, &destination);
    etre_rafraichit(etre);
}

void etre_efface(type_etre *etre)
{
    Verrou verrou;
    restaure_fond(etre, etre->position);
    restaure_fond(etre, etre->ancienne_position);
    if (tab_jeu_case_contient(etre->case_x, etre->case_y, CASE_ETRE))
        tab_jeu_affecte(etre->case_x, etre->case_y, etre, CASE_VIDE);
    etre_rafraichit(etre);
}

void etre_ajuste_taille(type_etre *etre)
{
    Verrou verrou;
    const SDL_Surface *image = image_courante(etre);
    etre->position.w = static_cast<Uint16>(image->w);
    etre->position.h = static_cast<Uint16>(image->h);
}

void etre_calcule_case_x(type_etre *etre)
{
    Verrou verrou;
    etre->case_x = tab_jeu_arrondi_case(etre->position.x);
}

void etre_calcule_case_y(type_etre *etre)
{
    Verrou verrou;
    etre->case_y = tab_jeu_arrondi_case(etre->position.y);
}

void etre_centre_x(type_etre *etre)
{
    Verrou verrou;
    etre_calcule_case_x(etre);
    const int largeur = image_courante(etre)->w;
    etre->position.x =
        static_cast<Sint16>(etre->case_x * TAB_JEU_CASE + (TAB_JEU_CASE - largeur) / 2);
}

void etre_aligne_y(type_etre *etre)
{
    Verrou verrou;
    etre_calcule_case_y(etre);
    etre->position.y = static_cast<Sint16>(etre->case_y * TAB_JEU_CASE);
}

void etre_cale_x(type_etre *etre)
{
    Verrou verrou;
    etre_calcule_case_x(etre);
    const int x = etre->position.x;
    const int largeur = etre->position.w;
    // The remainder of x is taken against the rounded column: x 180 (remainder 30, column 4)
    // goes to the right side of column 4.
    const int reste = x - TAB_JEU_CASE * (x / TAB_JEU_CASE);
    if (reste > (TAB_JEU_CASE - largeur) / 2)
        etre->position.x = static_cast<Sint16>((etre->case_x + 1) * TAB_JEU_CASE - MARGE_DROITE -
                                               largeur);
    else
        etre->position.x = static_cast<Sint16>(etre->case_x * TAB_JEU_CASE);
}

// ---------------------------------------------------------------------------------------------
// Keys, movement and animation

void etre_gere_touche(type_etre *etre, int touche, int type)
{
    Verrou verrou;
    // Code 0 is an empty key field: no event's code may act for it.
    if (touche == SDLK_UNKNOWN) return;
    if (type == SDL_KEYDOWN) {
        // Keys pressed while firing, hurt or dying are not even recorded.
        if (etre->animation != MARCHE) return;
        if (touche == etre->touches[TOUCHE_BOMBE]) {
            if (etre->bombes.nombre != 0) {
                etre->attente = ATTENTE_UN_PAS;
                bombe_pose(etre, etre->bombes.puissance, etre->bombes.delai,
                           &etre->bombes.nombre, etre);
            }
            return;
        }
        if (touche == etre->touches[TOUCHE_TIR]) {
            if (etre->roquettes.nombre != 0) etre_tire(etre);
            return;
        }
    } else if (type != SDL_KEYUP) {
        return;
    }
    for (int d = 0; d < ETRE_NB_DIRECTIONS; ++d) {
        if (touche != etre->touches[d]) continue;
        etre->etat_touches[d] = type;
        if (type == SDL_KEYDOWN)
            etre_tourne(etre, d);
        else
            etre_cherche_direction(etre);
    }
}

int etre_anime(type_etre *etre)
{
    Verrou verrou;
    if (etre->arrete) return 2;
    if (etre->attente != 0) {
        --etre->attente;
        return 2;
    }
    if (etre->animation == MARCHE) return etre_marche(etre);
    return etre_joue_animation(etre);
}

void etre_tourne(type_etre *etre, int direction)
{
    Verrou verrou;
    etre->arrete = 0;
    if (etre->direction == direction) return;
    etre->attente = ATTENTE_UN_PAS;
    etre->direction = direction;
    etre->ancienne_position = etre->position;
    etre_ajuste_taille(etre);
    // The new picture may reach into an occupied neighbour: push it back into its column.
    const int colonne = (etre->position.x + etre->position.w + MARGE_DROITE) / TAB_JEU_CASE;
    if (colonne != etre->case_x && !tab_jeu_case_vide(colonne, etre->case_y)) etre_cale_x(etre);
}

void etre_releve_touches(type_etre *etre)
{
    Verrou verrou;
    const Uint8 *clavier = SDL_GetKeyState(nullptr);
    int relachee = 0;
    for (int d = 0; d < ETRE_NB_DIRECTIONS; ++d) {
        const Sint32 code = etre->touches[d];
        // An empty field (0) or a code from outside the keyboard is never held.
        const bool tenue = code > SDLK_UNKNOWN && code < SDLK_LAST && clavier[code] != 0;
        const Sint32 etat = tenue ? SDL_KEYDOWN : SDL_KEYUP;
        if (etre->etat_touches[d] == SDL_KEYDOWN && etat == SDL_KEYUP) relachee = 1;
        etre->etat_touches[d] = etat;
    }
    // What the lost key-up would have done to a walker: turn to a key still held, or stop. A
    // being that stands (a round that has just been laid) is left standing.
    if (relachee && !etre->arrete) etre_cherche_direction(etre);
}

// ---------------------------------------------------------------------------------------------
// Energy, score, lives, hurt and death

void etre_blesse(type_etre *etre, int change)
{
    Verrou verrou;
    // Exactly 0 is still hurt (a second hit on a dying being); only below 0 is left alone.
    if (etre->energie < 0) return;
    son_joue(etre->son_plainte);
    etre->animation = BLESSURE;
    etre->image = 0;
    etre->arrete = 0;
    etre->attente = ATTENTE_BLESSURE;
    if (etre_ajoute_energie(etre, change) == 0) {
        etre_meurt(etre);
        return;
    }
    etre_change_de_pose(etre);
    visage_grimace();
}

int etre_ajoute_energie(type_etre *etre, int change)
{
    Verrou verrou;
    etre->energie += change;
    if (etre->panneau[PANNEAU_ENERGIE].x >= 0)
        affiche_compteur(etre, PANNEAU_ENERGIE, etre->energie, 1);
    return etre->energie > 0 ? 1 : 0;
}

void etre_ajoute_score(type_etre *etre, int points)
{
    Verrou verrou;
    etre->score += points;
    affiche_compteur(etre, PANNEAU_SCORE, etre->score, 0);
    visage_grimace();
}

int etre_perd_vie(type_etre *etre)
{
    Verrou verrou;
    etre->vies -= 1;
    affiche_compteur(etre, PANNEAU_VIES, etre->vies, 0);
    return etre->vies < 0 ? 1 : 0;
}

void etre_affiche_compteurs(type_etre *etre)
{
    Verrou verrou;
    affiche_compteur(etre, PANNEAU_ENERGIE, etre->energie, 1);
    affiche_compteur(etre, PANNEAU_SCORE, etre->score, 0);
    affiche_compteur(etre, PANNEAU_VIES, etre->vies, 0);
}

void etre_efface_compteurs(type_etre *etre)
{
    Verrou verrou;
    for (const type_position &p : etre->panneau) car_efface(p.x, p.y, PANNEAU_CASES);
}

void etre_presente(type_etre *etre, int x, int y)
{
    Verrou verrou;
    SDL_Rect carre;
    sdl_rect_affecte(&carre, static_cast<Sint16>(x), static_cast<Sint16>(y), POSE_COTE,
                     POSE_COTE);
    etre->source.w = POSE_COTE;
    etre->source.h = POSE_COTE;

    SDL_Rect destination = carre;
    SDL_UpperBlit(image_courante(etre), &etre->source, etre->ecran, &destination);
    ecran_rafraichit_rect(etre->ecran, &carre);
    attente(POSE_ATTENTE_DEBUT);

    // The index changes with the animation, so it always names one of the firing pictures.
    etre->animation = TIR;
    etre->image = 0;
    etre->direction = hasard(ETRE_NB_DIRECTIONS);
    son_joue(SON_MORT1);
    for (int i = 0; i < etre->animations[TIR].nb_images; ++i) {
        etre->image = i;
        restaure_fond(etre, carre);
        destination = carre;
        SDL_UpperBlit(image_courante(etre), &etre->source, etre->ecran, &destination);
        ecran_rafraichit_rect(etre->ecran, &carre);
        attente(POSE_ATTENTE_IMAGE);
    }
    etre->animation = MARCHE;
    etre->image = 0;
    etre->direction = BAS;
}
