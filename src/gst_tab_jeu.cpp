#include "gst_tab_jeu.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "gst_bombe.h"
#include "gst_divers.h"
#include "gst_etre.h"
#include "gst_monstre.h"
#include "gst_roquette.h"
#include "gst_sons.h"

namespace {

constexpr int ZONE_JEU_LARGEUR = TAB_JEU_LARGEUR * TAB_JEU_CASE;  // 850
constexpr int ZONE_JEU_HAUTEUR = TAB_JEU_HAUTEUR * TAB_JEU_CASE;  // 650

// One border block in this many is pierre, the others metal.
constexpr int BORDURE_TIRAGE = 3;

// The fade-in: surface alpha of each pass, and the pause after every pass.
constexpr int FONDU_ALPHAS[] = {0, 40, 80, 120, 160, 200, 240};
constexpr Uint32 FONDU_ATTENTE = 70;

constexpr double FACTEUR_BOITES = 1.17;  // boxes per per cent of pourcentage_cases
constexpr int NB_CALCAIRES = 5;
constexpr int NB_GENRES_BONUS = OBSTACLE_BONUS_MALUS - OBSTACLE_BOMBE + 1;

// A flame breaks limestone one time in this many.
constexpr int CALCAIRE_TIRAGE = 10;

// Monsters: ms per step and steps between timed turns.
constexpr int MONSTRE_DELAI = 150;
constexpr int MONSTRE_PERIODE = 25;

// What reaches a being.
constexpr int BLESSURE_FLAMME = -25;
constexpr int BLESSURE_ROQUETTE = -15;
constexpr int BLESSURE_MONSTRE = -20;
constexpr int POINTS_BONUS = 50;
constexpr int ENERGIE_ARMURE = 25;

// The last step at which a flame or a rocket can still set a bomb off; it then goes to the next.
constexpr int BOMBE_ETAPE_DECLENCHABLE = 5;

type_tab_jeu *tdj = nullptr;
unsigned manche = 0;

type_tab_jeu *plateau()
{
    VERIFIE(tdj != NULL);
    return tdj;
}

type_case &cellule(int x, int y)
{
    return plateau()->cases[x][y];
}

int est_bordure(int x, int y)
{
    return x == 0 || x == TAB_JEU_LARGEUR - 1 || y == 0 || y == TAB_JEU_HAUTEUR - 1;
}

// The blocks round the start cells (1, 2) and (15, 10).
int dans_zone_depart(int x, int y)
{
    return ((x == 1 || x == 2) && (y == 2 || y == 3)) ||
           ((x == 14 || x == 15) && (y == 9 || y == 10));
}

int est_bonus(int genre)
{
    return genre >= OBSTACLE_BOMBE && genre <= OBSTACLE_BONUS_MALUS;
}

type_obstacle *obstacle_de(const type_case &c)
{
    return static_cast<type_obstacle *>(c.objet);
}

// Cells that a box, a block or a monster may take: empty and away from the start cells.
int est_libre(int x, int y)
{
    return cellule(x, y).genre == CASE_VIDE && !dans_zone_depart(x, y);
}

int nombre_cases_libres()
{
    int libres = 0;
    for (int x = 0; x < TAB_JEU_LARGEUR; ++x)
        for (int y = 0; y < TAB_JEU_HAUTEUR; ++y) libres += est_libre(x, y);
    return libres;
}

// A double truncated toward zero, within [0, plafond], so that no setting from a hand-edited file
// asks for more than the board can hold (or overflows the conversion).
int borne(double valeur, int plafond)
{
    if (!(valeur > 0)) return 0;
    if (valeur >= plafond) return plafond;
    return static_cast<int>(valeur);
}

void libere_disposition()
{
    for (auto &colonne : tdj->cases)
        for (type_case &c : colonne)
            if (c.genre == CASE_OBSTACLE) {
                free(c.objet);
                c = {CASE_VIDE, nullptr};
            }
    free(tdj->contenus_boites);
    tdj->contenus_boites = nullptr;
    tdj->nb_boites = 0;
}

void pose_obstacle(int x, int y, int genre)
{
    type_obstacle *o = obstacle_alloue(tdj->obstacles, genre, x * TAB_JEU_CASE, y * TAB_JEU_CASE);
    tdj->cases[x][y] = {CASE_OBSTACLE, o};
}

void tab_jeu_retire_obstacle(int x, int y, type_obstacle *o)
{
    obstacle_efface(o);
    free(o);
    tab_jeu_vide_case(x, y);
}

// The last entry of the bonus table not yet taken; a box opened with none left holds nothing.
int prend_contenu_boite()
{
    if (tdj->nb_boites <= 0 || tdj->contenus_boites == nullptr) return 0;
    --tdj->nb_boites;
    return tdj->contenus_boites[tdj->nb_boites];
}

// A flame's hit: 1 when the obstacle is to be removed from its cell.
int tab_jeu_obstacle_touche(type_obstacle *o)
{
    switch (o->genre) {
    case OBSTACLE_BOITE: {
        const int contenu = prend_contenu_boite();
        if (contenu == 0) return 1;
        o->genre = contenu;
        obstacle_efface(o);
        obstacle_affiche(o);
        return 0;
    }
    case OBSTACLE_CALCAIRE:
        return hasard(CALCAIRE_TIRAGE) == 0 ? 1 : 0;
    case OBSTACLE_BRIQUE:
    case OBSTACLE_PIERRE:
    case OBSTACLE_METAL:
        return 0;
    default:
        return 1;  // a bonus burns
    }
}

// A flame or a rocket reaching a bomb sets it off at the end of its current step, once: the test
// and the change are made together under the lock, so a bomb that has exploded is never re-armed.
void declenche_bombe(type_bombe *bombe)
{
    if (bombe->etape <= BOMBE_ETAPE_DECLENCHABLE) bombe->etape = BOMBE_ETAPE_DECLENCHABLE + 1;
}

// A rocket's hit on an obstacle: only a bonus goes.
int roquette_touche(type_obstacle *o)
{
    return est_bonus(o->genre) ? 1 : 0;
}

// What a flame or a rocket does to the cell it reaches: an obstacle goes when touche says so, a
// bomb is set off, a being is hurt. 1 when the cell was empty and the mover goes on.
int frappe_case(int x, int y, int (*touche)(type_obstacle *), int blessure)
{
    type_case &c = cellule(x, y);
    switch (c.genre) {
    case CASE_VIDE:
        return 1;
    case CASE_OBSTACLE: {
        type_obstacle *o = obstacle_de(c);
        if (touche(o)) tab_jeu_retire_obstacle(x, y, o);
        break;
    }
    case CASE_BOMBE:
        declenche_bombe(static_cast<type_bombe *>(c.objet));
        break;
    case CASE_ETRE:
        etre_blesse(static_cast<type_etre *>(c.objet), blessure);
        break;
    default:
        break;
    }
    return 0;
}

// The start of both walkers' tests: 2 while the leading point stays in the cell of the previous
// rectangle's origin, 1 when it has entered an empty cell; otherwise -1, with the cell the walker
// meets in (cx, cy) for the walker's own rule.
//
// The leading point looks at the cell ahead once, when it enters it, while the walker is still
// recorded in the cell behind; walking left or up, its rounded position only reaches that cell a
// few steps later. Another being may have stepped into the cell meanwhile, or laid a bomb there
// while standing in it. So a step that rounds the walker into a cell other than the one it stood
// in also meets what that cell holds, whatever the leading point said: two beings never stand in
// one cell, and each is recorded where it stands.
int examine_case_avancee(const type_etre *etre, int *cx, int *cy)
{
    int px = 0;
    int py = 0;
    tab_jeu_point_avance(&etre->position, &px, &py, etre->direction);
    *cx = px / TAB_JEU_CASE;
    *cy = py / TAB_JEU_CASE;
    int resultat = 2;
    if (*cx != etre->ancienne_position.x / TAB_JEU_CASE ||
        *cy != etre->ancienne_position.y / TAB_JEU_CASE) {
        if (cellule(*cx, *cy).genre != CASE_VIDE) return -1;
        resultat = 1;
    }
    const int rx = tab_jeu_arrondi_case(etre->position.x);
    const int ry = tab_jeu_arrondi_case(etre->position.y);
    const int ailleurs = rx != tab_jeu_arrondi_case(etre->ancienne_position.x) ||
                         ry != tab_jeu_arrondi_case(etre->ancienne_position.y);
    if (!ailleurs || cellule(rx, ry).genre == CASE_VIDE) return resultat;
    *cx = rx;
    *cy = ry;
    return -1;
}

// The bonus in the cell, or NULL.
type_obstacle *bonus_de(const type_case &c)
{
    if (c.genre != CASE_OBSTACLE || !est_bonus(obstacle_de(c)->genre)) return nullptr;
    return obstacle_de(c);
}

void ramasse_bonus(type_etre *etre, int genre)
{
    son_joue(SON_RAMASSE);
    etre->ralenti = 0;
    etre_ajoute_score(etre, POINTS_BONUS);
    switch (genre) {
    case OBSTACLE_BOMBE:
        ++etre->bombes.nombre;
        break;
    case OBSTACLE_ARMURE:
        etre_ajoute_energie(etre, ENERGIE_ARMURE);
        break;
    case OBSTACLE_POUDRE:
        ++etre->bombes.puissance;
        break;
    case OBSTACLE_ROQUETTE:
        ++etre->roquettes.nombre;
        break;
    case OBSTACLE_BONUS_MALUS:
        etre->ralenti = 1;
        break;
    default:
        break;
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Board and cells

void tab_jeu_cree(type_obstacle_surfaces *obstacles)
{
    Verrou verrou;
    if (tdj == nullptr) {
        // calloc: every cell {CASE_VIDE, NULL}, no pillar setting, no bonus table.
        tdj = static_cast<type_tab_jeu *>(calloc(1, sizeof(type_tab_jeu)));
        VERIFIE(tdj != NULL);
    }
    tdj->obstacles = obstacles;
}

void tab_jeu_initialise(int pilier)
{
    Verrou verrou;
    plateau();
    libere_disposition();
    ++manche;
    tdj->pilier = pilier;
    for (int x = 0; x < TAB_JEU_LARGEUR; ++x)
        for (int y = 0; y < TAB_JEU_HAUTEUR; ++y) {
            if (est_bordure(x, y))
                pose_obstacle(x, y,
                              hasard(BORDURE_TIRAGE) == 0 ? OBSTACLE_PIERRE : OBSTACLE_METAL);
            else if (x % 2 == pilier && y % 2 == pilier)
                pose_obstacle(x, y, OBSTACLE_BRIQUE);
            else
                tdj->cases[x][y] = {CASE_VIDE, nullptr};
        }
}

unsigned tab_jeu_manche()
{
    Verrou verrou;
    return manche;
}

void tab_jeu_affecte(int x, int y, void *objet, int genre)
{
    Verrou verrou;
    cellule(x, y) = {genre, objet};
}

void tab_jeu_affecte_position(void *objet, int genre)
{
    Verrou verrou;
    const SDL_Rect *r = static_cast<const SDL_Rect *>(objet);
    cellule(r->x / TAB_JEU_CASE, r->y / TAB_JEU_CASE) = {genre, objet};
}

int tab_jeu_arrondi_case(int pixel)
{
    // In double precision with the fraction dropped, as the board has always done it.
    const double q = pixel / static_cast<double>(TAB_JEU_CASE);
    const int n = static_cast<int>(q);
    return q - n >= 0.5 ? n + 1 : n;
}

int tab_jeu_case_vide(int x, int y)
{
    Verrou verrou;
    return cellule(x, y).genre == CASE_VIDE ? 1 : 0;
}

int tab_jeu_case_contient(int x, int y, int genre)
{
    Verrou verrou;
    return cellule(x, y).genre == genre ? 1 : 0;
}

void tab_jeu_vide_case(int x, int y)
{
    Verrou verrou;
    cellule(x, y).genre = CASE_VIDE;
}

void tab_jeu_vide_case_bombe(type_bombe *bombe)
{
    Verrou verrou;
    cellule(bombe->position.x / TAB_JEU_CASE, bombe->position.y / TAB_JEU_CASE).genre = CASE_VIDE;
}

const type_case &tab_jeu_case(int x, int y)
{
    Verrou verrou;
    return cellule(x, y);
}

const type_tab_jeu *tab_jeu_etat()
{
    Verrou verrou;
    return plateau();
}

void tab_jeu_affiche_obstacles(int fondu)
{
    Verrou verrou;
    type_obstacle_surfaces *surfaces = plateau()->obstacles;
    if (surfaces == nullptr) return;
    for (const int alpha : FONDU_ALPHAS) {
        for (int x = 0; x < TAB_JEU_LARGEUR; ++x)
            for (int y = 0; y < TAB_JEU_HAUTEUR; ++y) {
                const type_case &c = tdj->cases[x][y];
                if (c.genre != CASE_OBSTACLE) continue;
                type_obstacle *o = obstacle_de(c);
                const int estompe = o->genre > OBSTACLE_METAL;
                if (fondu != 0 && estompe)
                    SDL_SetAlpha(surfaces->images[o->genre], SDL_SRCALPHA,
                                 static_cast<Uint8>(alpha));
                // Each drawing starts again from the floor: blending a translucent picture over
                // its earlier self would make the metal border denser at every redraw and leave
                // a fade-in darker than a plain drawing of the same board.
                if (estompe || alpha == 0) obstacle_redessine(o);
            }
        if (fondu == 0) break;
        attente(FONDU_ATTENTE);
    }
    tab_jeu_rafraichit();
}

void tab_jeu_rafraichit()
{
    Verrou verrou;
    type_obstacle_surfaces *surfaces = plateau()->obstacles;
    if (surfaces == nullptr) return;
    ecran_rafraichit(surfaces->ecran, 0, 0, ZONE_JEU_LARGEUR, ZONE_JEU_HAUTEUR);
}

void tab_jeu_restaure_fond()
{
    Verrou verrou;
    type_obstacle_surfaces *surfaces = plateau()->obstacles;
    if (surfaces == nullptr) return;
    SDL_Rect depuis = {0, 0, ZONE_JEU_LARGEUR, ZONE_JEU_HAUTEUR};
    SDL_Rect vers = depuis;
    SDL_UpperBlit(surfaces->fond, &depuis, surfaces->ecran, &vers);
}

// ---------------------------------------------------------------------------------------------
// Round layout

void tab_jeu_place_boites(int pourcentage_cases, int pourcentage_bonus)
{
    Verrou verrou;
    plateau();
    // Only a hand-edited file can ask for more than fits: then the board takes what it can hold,
    // boxes first, so that no draw below waits for a cell or a table entry that cannot come.
    const int libres = nombre_cases_libres();
    const int nombre = borne(pourcentage_cases * FACTEUR_BOITES, libres);
    const int nb_bonus = borne((nombre / 100.0) * pourcentage_bonus, nombre);
    const int nb_calcaires = borne(NB_CALCAIRES, libres - nombre);

    free(tdj->contenus_boites);
    tdj->contenus_boites = nullptr;
    if (nombre > 0) {
        tdj->contenus_boites = static_cast<int *>(calloc(static_cast<size_t>(nombre), sizeof(int)));
        VERIFIE(tdj->contenus_boites != nullptr);
    }
    tdj->nb_boites = nombre;

    for (int i = 0; i < nb_bonus; ++i) {
        int k;
        do {
            k = hasard(nombre);
        } while (tdj->contenus_boites[k] != 0);
        tdj->contenus_boites[k] = OBSTACLE_BOMBE + i % NB_GENRES_BONUS;
    }

    for (int i = 0; i < nombre + nb_calcaires; ++i) {
        int x;
        int y;
        do {
            x = 1 + hasard(TAB_JEU_LARGEUR - 2);
            y = 1 + hasard(TAB_JEU_HAUTEUR - 2);
        } while (!est_libre(x, y));
        pose_obstacle(x, y, i < nombre ? OBSTACLE_BOITE : OBSTACLE_CALCAIRE);
    }
}

void tab_jeu_place_monstres(int nombre)
{
    Verrou verrou;
    plateau();
    struct type_place {
        int x;
        int y;
    };
    std::vector<type_place> libres;
    libres.reserve(TAB_JEU_LARGEUR * TAB_JEU_HAUTEUR);
    for (int x = 0; x < TAB_JEU_LARGEUR; ++x)
        for (int y = 0; y < TAB_JEU_HAUTEUR; ++y)
            if (est_libre(x, y)) libres.push_back({x, y});

    const int longueur = static_cast<int>(libres.size());
    if (nombre > longueur) nombre = longueur;
    for (int i = 0; i < nombre; ++i) {
        // A monster that does not take its cell would leave the redraws below without end once
        // every listed cell has been drawn: stop when none is left empty.
        int encore_vides = 0;
        for (const type_place &p : libres) encore_vides += tab_jeu_case_vide(p.x, p.y);
        if (encore_vides == 0) break;
        int k;
        do {
            k = hasard(longueur);
        } while (!tab_jeu_case_vide(libres[k].x, libres[k].y));
        monstre_apparait(libres[k].x, libres[k].y, MONSTRE_DELAI, MONSTRE_PERIODE);
    }
}

// ---------------------------------------------------------------------------------------------
// Flames, hits and move tests

int tab_jeu_flamme(int x, int y)
{
    Verrou verrou;
    return frappe_case(x, y, tab_jeu_obstacle_touche, BLESSURE_FLAMME);
}

int tab_jeu_deplacement_joueur(type_etre *etre)
{
    Verrou verrou;
    int cx = 0;
    int cy = 0;
    const int examen = examine_case_avancee(etre, &cx, &cy);
    if (examen >= 0) return examen;
    type_obstacle *bonus = bonus_de(cellule(cx, cy));
    if (bonus == nullptr) return 0;
    ramasse_bonus(etre, bonus->genre);
    tab_jeu_retire_obstacle(cx, cy, bonus);
    return 1;
}

int tab_jeu_deplacement_monstre(type_etre *etre)
{
    Verrou verrou;
    int cx = 0;
    int cy = 0;
    const int examen = examine_case_avancee(etre, &cx, &cy);
    if (examen >= 0) return examen;
    const type_case &c = cellule(cx, cy);
    if (c.genre == CASE_ETRE) {
        son_joue(SON_MONSTRE_FROTTE);
        etre_blesse(static_cast<type_etre *>(c.objet), BLESSURE_MONSTRE);
        return 0;
    }
    type_obstacle *bonus = bonus_de(c);
    if (bonus == nullptr) return 0;
    tab_jeu_retire_obstacle(cx, cy, bonus);
    return 1;
}

int tab_jeu_deplacement_roquette(type_roquette *roquette)
{
    Verrou verrou;
    int px = 0;
    int py = 0;
    tab_jeu_point_avance(&roquette->position, &px, &py, roquette->direction);
    return frappe_case(px / TAB_JEU_CASE, py / TAB_JEU_CASE, roquette_touche, BLESSURE_ROQUETTE);
}

void tab_jeu_point_avance(const SDL_Rect *r, int *px, int *py, int direction)
{
    Verrou verrou;
    switch (direction) {
    case BAS:
        *px = r->x + r->w / 2;
        *py = r->y + r->h - 1;
        break;
    case GAUCHE:
        *px = r->x;
        *py = r->y + r->h / 2;
        break;
    case HAUT:
        *px = r->x + r->w / 2;
        *py = r->y;
        break;
    default:
        *px = r->x + r->w - 1;
        *py = r->y + r->h / 2;
        break;
    }
}
