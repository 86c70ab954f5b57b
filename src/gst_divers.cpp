#include "gst_divers.h"

#include <SDL/SDL_image.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>

void sdl_rect_affecte(SDL_Rect *rect, Sint16 x, Sint16 y, Uint16 w, Uint16 h)
{
    rect->x = x;
    rect->y = y;
    rect->w = w;
    rect->h = h;
}

SDL_Surface *img_secure_load(const char *nom)
{
    SDL_Surface *image = IMG_Load(nom);
    if (image == nullptr) {
        fprintf(stderr, "Couldn't load video data : %s\n", nom);
        exit(20);
    }
    return image;
}

Mix_Chunk *mix_secure_load(const char *nom)
{
    SDL_RWops *source = SDL_RWFromFile(nom, "rb");
    // A file that cannot be opened never reaches the mixer: it is refused like a bad sound.
    Mix_Chunk *son = source != nullptr ? Mix_LoadWAV_RW(source, 1) : nullptr;
    if (son == nullptr) {
        fprintf(stderr, "Couldn't load sound data : %s\n", nom);
        exit(20);
    }
    return son;
}

void verification_echouee(const char *fichier, int ligne, const char *condition)
{
    const char *nom = fichier;
    for (const char *c = fichier; *c != '\0'; ++c)
        if (*c == '/') nom = c + 1;
    fprintf(stderr, "%s:%d: failed check: %s\n", nom, ligne, condition);
    // Keep the other threads off the screen and the board while exit tears SDL down.
    verrou_prend();
    exit(20);
}

static SDL_mutex *verrou_jeu()
{
    static SDL_mutex *const verrou = SDL_CreateMutex();
    return verrou;
}

// How deeply the calling thread holds the lock, so that attente can release it fully.
static thread_local int verrou_profondeur = 0;

void verrou_cree()
{
    VERIFIE(verrou_jeu() != nullptr);
}

void verrou_prend()
{
    SDL_mutexP(verrou_jeu());
    ++verrou_profondeur;
}

void verrou_rend()
{
    --verrou_profondeur;
    SDL_mutexV(verrou_jeu());
}

void attente(Uint32 ms)
{
    const int profondeur = verrou_profondeur;
    for (int i = 0; i < profondeur; ++i) verrou_rend();
    SDL_Delay(ms);
    for (int i = 0; i < profondeur; ++i) verrou_prend();
}

int hasard(int n)
{
    Verrou verrou;
    // Rejection keeps every value equally likely whatever RAND_MAX is.
    const unsigned etendue = static_cast<unsigned>(RAND_MAX) + 1u;
    const unsigned limite = etendue - etendue % static_cast<unsigned>(n);
    unsigned tirage;
    do {
        tirage = static_cast<unsigned>(rand());
    } while (tirage >= limite);
    return static_cast<int>(tirage % static_cast<unsigned>(n));
}

void image_transparente(SDL_Surface *image)
{
    SDL_SetColorKey(image, SDL_SRCCOLORKEY, SDL_MapRGB(image->format, 0, 255, 255));
}

void ecran_rafraichit(SDL_Surface *ecran, int x, int y, int w, int h)
{
    const int gauche = std::max(x, 0);
    const int haut = std::max(y, 0);
    const int droite = std::min(x + w, ecran->w);
    const int bas = std::min(y + h, ecran->h);
    if (droite <= gauche || bas <= haut) return;
    SDL_UpdateRect(ecran, gauche, haut, static_cast<Uint32>(droite - gauche),
                   static_cast<Uint32>(bas - haut));
}

void ecran_rafraichit_rect(SDL_Surface *ecran, const SDL_Rect *rect)
{
    ecran_rafraichit(ecran, rect->x, rect->y, rect->w, rect->h);
}

namespace {

// Written from SDL's signal handler too, so it must be lock-free.
std::atomic<int> demandes_quitter{0};
static_assert(std::atomic<int>::is_always_lock_free);

// SDL calls the filter for a quit request before it tries the queue, whether the request comes
// from the window (main thread, while pumping) or from a signal (any thread, in the handler):
// counting it and keeping it out of the queue also keeps the handler off SDL's event lock.
int filtre_evenements(const SDL_Event *evenement)
{
    if (evenement->type != SDL_QUIT) return 1;
    demandes_quitter.fetch_add(1);
    return 0;
}

}  // namespace

void demandes_quitter_surveille()
{
    SDL_SetEventFilter(filtre_evenements);
}

int demandes_quitter_prend()
{
    return demandes_quitter.exchange(0);
}

static SDL_Surface *fond_pur_image = nullptr;

void fond_pur_fixe(SDL_Surface *image)
{
    fond_pur_image = image;
}

SDL_Surface *fond_pur()
{
    return fond_pur_image;
}

namespace {

// Trivially destructible, so that no static destructor can run under a thread still going
// when the program exits.
struct Fil {
    SDL_Thread *fil;
    int (*corps)(void *);
    void *donnee;
    std::atomic<int> etat;  // LIBRE, EN_COURS or FINI
};

enum { LIBRE = 0, EN_COURS, FINI };

constexpr int NB_FILS = 512;
std::array<Fil, NB_FILS> fils;

SDL_mutex *registre()
{
    static SDL_mutex *const verrou = SDL_CreateMutex();
    return verrou;
}

int fil_corps(void *donnee)
{
    Fil *fil = static_cast<Fil *>(donnee);
    const int resultat = fil->corps(fil->donnee);
    fil->etat.store(FINI);
    return resultat;
}

}  // namespace

void fils_recolte()
{
    SDL_mutexP(registre());
    for (Fil &fil : fils) {
        if (fil.etat.load() == FINI && fil.fil != nullptr) {
            SDL_WaitThread(fil.fil, nullptr);
            fil.fil = nullptr;
            fil.etat.store(LIBRE);
        }
    }
    SDL_mutexV(registre());
}

int fil_lance(int (*corps)(void *), void *donnee)
{
    static const bool recolte_a_la_fin = atexit(fils_recolte) == 0;
    (void)recolte_a_la_fin;
    fils_recolte();
    SDL_mutexP(registre());
    Fil *libre = nullptr;
    for (Fil &fil : fils) {
        if (fil.etat.load() == LIBRE && fil.fil == nullptr) {
            libre = &fil;
            break;
        }
    }
    int lance = 0;
    if (libre != nullptr) {
        libre->corps = corps;
        libre->donnee = donnee;
        libre->etat.store(EN_COURS);
        libre->fil = SDL_CreateThread(fil_corps, libre);
        lance = libre->fil != nullptr;
        if (!lance) libre->etat.store(LIBRE);
    } else {
        // More threads than the table holds at once: run it untracked rather than not at all.
        lance = SDL_CreateThread(corps, donnee) != nullptr;
    }
    SDL_mutexV(registre());
    return lance;
}
