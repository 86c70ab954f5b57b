#include "gst_monstre.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "gst_configure.h"
#include "gst_divers.h"
#include "gst_etre.h"
#include "gst_sons.h"
#include "gst_tab_jeu.h"

namespace {

constexpr int CAPACITE_DEPART = 8;  // cells of a new list; the capacity doubles from there
// Blocks of cells a list may take: 8, 8, 16, 32 ... cells, over a billion in all.
constexpr int NB_BLOCS_MAX = 27;
constexpr int TIRAGE_TOUR = 10;  // a timed turn comes periode + [0, 10) steps after the last
constexpr Uint32 ATTENTE_ORDRE = 300;  // ms the main thread leaves the monsters to obey
constexpr Uint32 ATTENTE_SUPPLEMENT = 10;  // ms between looks at a monster slow to leave
constexpr int SUPPLEMENTS_MAX = 300;       // at most three more seconds of those

// The run states of the monsters that appeared since the list was made, in order of
// appearance. A monster's thread holds its cell by address until it ends, so the cells live in
// blocks that never move: growing the list adds a block as large as everything before it. A list
// that is no longer current is released by the last of its monsters to leave.
struct type_monstres_actifs {
    int nombre;     // cells handed out (monsters that have ended keep theirs)
    int capacite;   // cells the blocks hold
    std::array<int *, NB_BLOCS_MAX> etats;  // the blocks of cells
    int nb_blocs;
    int occupants;  // monsters whose thread still holds a cell of this list
    int remplacee;  // 1 once another list is current
};

// What a monster's thread is handed: the monster and the list that holds its cell.
struct type_monstre_lance {
    type_monstre monstre;
    type_monstres_actifs *liste;
};

type_etre *monstre_modele = nullptr;
type_monstres_actifs *monstres_actifs = nullptr;
// Monster threads that have not yet ended, of every list.
int processus_en_cours = 0;

int taille_bloc(int bloc)
{
    return bloc == 0 ? CAPACITE_DEPART : CAPACITE_DEPART << (bloc - 1);
}

// Calls action on every cell handed out so far.
template <typename Action>
void pour_chaque_etat(type_monstres_actifs *liste, Action action)
{
    int reste = liste->nombre;
    for (int b = 0; b < liste->nb_blocs && reste > 0; ++b) {
        const int n = std::min(reste, taille_bloc(b));
        for (int i = 0; i < n; ++i) action(liste->etats[b][i]);
        reste -= n;
    }
}

int *cellule_etat(type_monstres_actifs *liste, int numero)
{
    for (int b = 0; b < liste->nb_blocs; ++b) {
        if (numero < taille_bloc(b)) return &liste->etats[b][numero];
        numero -= taille_bloc(b);
    }
    return nullptr;
}

void monstre_actifs_libere(type_monstres_actifs *liste)
{
    for (int b = 0; b < liste->nb_blocs; ++b) free(liste->etats[b]);
    free(liste);
}

void ajoute_bloc(type_monstres_actifs *liste)
{
    VERIFIE(liste->nb_blocs < NB_BLOCS_MAX);
    const int taille = taille_bloc(liste->nb_blocs);
    int *bloc = static_cast<int *>(calloc(static_cast<size_t>(taille), sizeof(int)));
    VERIFIE(bloc != NULL);
    liste->etats[liste->nb_blocs] = bloc;
    liste->nb_blocs += 1;
}

void monstre_actifs_cree()
{
    monstres_actifs = static_cast<type_monstres_actifs *>(calloc(1, sizeof(type_monstres_actifs)));
    VERIFIE(monstres_actifs != NULL);
    monstres_actifs->nombre = 0;
    monstres_actifs->capacite = CAPACITE_DEPART;
    ajoute_bloc(monstres_actifs);
}

// Hands out the next cell, holding 1. Room is made as soon as the last cell is taken, in a new
// block, so that no cell already handed out ever moves.
int *monstre_actifs_ajoute()
{
    type_monstres_actifs *liste = monstres_actifs;
    int *cellule = cellule_etat(liste, liste->nombre);
    *cellule = MONSTRE_MARCHE;
    liste->nombre += 1;
    liste->occupants += 1;
    if (liste->nombre == liste->capacite) {
        ajoute_bloc(liste);
        liste->capacite *= 2;
    }
    return cellule;
}

void monstre_tourne(type_monstre *monstre)
{
    etre_tourne(monstre->etre, (monstre->etre->direction + 1) % ETRE_NB_DIRECTIONS);
}

// No cell of the board may still reach the being once it is freed, whatever left it there.
void retire_du_plateau(type_etre *etre)
{
    etre_efface(etre);
    for (int x = 0; x < TAB_JEU_LARGEUR; ++x)
        for (int y = 0; y < TAB_JEU_HAUTEUR; ++y) {
            const type_case &c = tab_jeu_case(x, y);
            if (c.genre == CASE_ETRE && c.objet == etre) tab_jeu_vide_case(x, y);
        }
}

// The monster leaves, in one step under the lock: off the screen and the board, then freed, so
// that no flame, rocket or other monster can reach the being through a cell in between.
void monstre_quitte(type_monstre_lance *lance)
{
    Verrou verrou;
    type_monstre &monstre = lance->monstre;
    *monstre.etat = MONSTRE_ARRET;
    retire_du_plateau(monstre.etre);
    etre_libere(monstre.etre);
    type_monstres_actifs *liste = lance->liste;
    liste->occupants -= 1;
    if (liste->remplacee && liste->occupants == 0) monstre_actifs_libere(liste);
    free(lance);
    processus_en_cours -= 1;
}

// One pass of the loop is one step: draw, sleep (longer while paused), count down to the timed
// turn, walk; turn when blocked or standing, or leave once dead.
int monstre_processus(void *donnees)
{
    auto *lance = static_cast<type_monstre_lance *>(donnees);
    type_monstre &monstre = lance->monstre;
    for (;;) {
        {
            Verrou verrou;
            if (*monstre.etat == MONSTRE_ARRET) break;
            etre_affiche(monstre.etre);
        }
        attente(static_cast<Uint32>(monstre.delai));
        Verrou verrou;
        while (*monstre.etat == MONSTRE_PAUSE) attente(static_cast<Uint32>(monstre.delai));

        monstre.compteur -= 1;
        if (monstre.compteur == 0) {
            monstre.compteur = monstre.periode + hasard(TIRAGE_TOUR);
            monstre_tourne(&monstre);
            etre_affiche(monstre.etre);
        }
        if (etre_anime(monstre.etre) == 0 || monstre.etre->arrete) {
            if (monstre.etre->energie <= 0) break;
            etre_affiche(monstre.etre);
            monstre_tourne(&monstre);
        }
    }
    monstre_quitte(lance);
    return 0;
}

// Writes a state into every cell of the current list that has not stopped for good.
void ecrit_etats(int etat)
{
    pour_chaque_etat(monstres_actifs, [etat](int &cellule) {
        if (cellule != MONSTRE_ARRET) cellule = etat;
    });
}

}  // namespace

void monstre_cree(SDL_Surface *ecran, SDL_Surface *fond)
{
    Verrou verrou;
    monstre_modele = etre_cree(ecran, fond, nullptr, "./troo/troo", 0, 0, nullptr);
    monstre_modele->deplacement = tab_jeu_deplacement_monstre;
    monstre_modele->arrete = 0;
    monstre_modele->son_mort = SON_MONSTRE_MORT;
    monstre_modele->son_plainte = SON_MONSTRE_PLAINTE;
    // The only read of this setting: a change in the menus waits for the next start.
    monstre_modele->energie = config.energie_monstres;
    monstre_actifs_cree();
}

void monstre_apparait(int x, int y, int delai, int periode)
{
    Verrou verrou;
    auto *lance = static_cast<type_monstre_lance *>(calloc(1, sizeof(type_monstre_lance)));
    VERIFIE(lance != NULL);
    type_monstre &monstre = lance->monstre;
    monstre.etre = etre_duplique(monstre_modele, x, y);
    son_joue(SON_MONSTRE_APPARITION);
    monstre.delai = delai;
    monstre.periode = periode;
    monstre.compteur = periode;
    monstre.etat = monstre_actifs_ajoute();
    lance->liste = monstres_actifs;
    processus_en_cours += 1;
    if (!fil_lance(monstre_processus, lance)) {
        // No thread to walk it: the monster leaves at once, as a stopped one would.
        monstre_quitte(lance);
    }
}

void monstre_tue_tous()
{
    Verrou verrou;
    ecrit_etats(MONSTRE_ARRET);
    attente(ATTENTE_ORDRE);
    // A monster still in the middle of a long step (a slow screen, a busy machine) is given a
    // little longer, so that the next round never starts with one of these on the board.
    for (int i = 0; i < SUPPLEMENTS_MAX && processus_en_cours > 0; ++i)
        attente(ATTENTE_SUPPLEMENT);
    fils_recolte();
    type_monstres_actifs *ancienne = monstres_actifs;
    if (ancienne->occupants == 0)
        monstre_actifs_libere(ancienne);
    else
        ancienne->remplacee = 1;
    monstre_actifs_cree();
}

void monstre_suspend(int marche)
{
    Verrou verrou;
    ecrit_etats(marche == 1 ? MONSTRE_MARCHE : MONSTRE_PAUSE);
    attente(ATTENTE_ORDRE);
}

int monstre_nombre_actifs()
{
    Verrou verrou;
    return processus_en_cours;
}

type_etre *monstre_modele_acces()
{
    return monstre_modele;
}
