#include "gst_caracteres.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "gst_divers.h"
#include "gst_sons.h"

namespace {

constexpr int CAR_HAUTEUR_LIGNE = 16;  // a written line is shown as a strip this high
constexpr int CAR_CASE = 15;           // width of an erased cell

type_car_surfaces *car_surfaces = nullptr;
void (*car_guet)() = nullptr;

void guette()
{
    if (car_guet != nullptr) car_guet();
}

char *fabrique_nom_caractere(char *tampon, size_t taille, const char *prefixe, int code)
{
    snprintf(tampon, taille, "./Images/caracteres/%s%c%d.gif", prefixe, '0', code);
    printf("Chargement : %s\n", tampon);
    fflush(NULL);
    return tampon;
}

// The picture of a byte once upper-cased, or null for the space and for every byte the font
// has no picture for (key names may hold a back quote and the like).
SDL_Surface *image_de(char octet)
{
    const int c = toupper(static_cast<unsigned char>(octet));
    if (c < CAR_PREMIER || c > CAR_DERNIER) return nullptr;
    return car_surfaces->images[c - CAR_PREMIER];
}

// How far a byte moves the pen: a picture and its one-pixel gap, or a blank as wide as '!'.
int avance(SDL_Surface *image)
{
    return image != nullptr ? image->w + 1 : car_surfaces->images['!' - CAR_PREMIER]->w;
}

int car_ecrit(int x, int y, const char *texte, int delai, int alpha)
{
    Verrou verrou;
    SDL_Surface *ecran = car_surfaces->ecran;
    int plume = x;
    const size_t longueur = strlen(texte);
    for (size_t i = 0; i < longueur; ++i) {
        SDL_Surface *image = image_de(texte[i]);
        if (image == nullptr) {
            plume += avance(image);
            continue;
        }
        if (delai != 0) son_joue(SON_POSE_LETTRE);
        if (alpha != 0) SDL_SetAlpha(image, SDL_SRCALPHA, static_cast<Uint8>(alpha & 255));
        car_surfaces->source.w = static_cast<Uint16>(image->w);
        car_surfaces->source.h = static_cast<Uint16>(image->h);
        SDL_Rect destination;
        sdl_rect_affecte(&destination, static_cast<Sint16>(plume), static_cast<Sint16>(y), 0, 0);
        SDL_UpperBlit(image, &car_surfaces->source, ecran, &destination);
        // Letters are shared with the panel counters that bomb threads write: they must be
        // opaque again before anyone else can draw them.
        if (alpha != 0) SDL_SetAlpha(image, 0, 255);
        plume += avance(image);
        if (delai != 0) {
            ecran_rafraichit(ecran, x, y, plume - x, image->h);
            attente(static_cast<Uint32>(delai));
            guette();
        }
    }
    ecran_rafraichit(ecran, x, y, plume - x, CAR_HAUTEUR_LIGNE);
    return plume;
}

void efface_rect(int x, int y, int w, int h)
{
    Verrou verrou;
    SDL_Rect source;
    sdl_rect_affecte(&source, static_cast<Sint16>(x), static_cast<Sint16>(y),
                     static_cast<Uint16>(w), static_cast<Uint16>(h));
    SDL_Rect destination = source;
    SDL_UpperBlit(car_surfaces->fond, &source, car_surfaces->ecran, &destination);
    ecran_rafraichit_rect(car_surfaces->ecran, &destination);
}

// The count of decimal digits of |nombre|, in integers so that INT_MIN has one too.
int chiffres(int nombre)
{
    unsigned magnitude = nombre < 0 ? 0u - static_cast<unsigned>(nombre)
                                    : static_cast<unsigned>(nombre);
    int compte = 1;
    while (magnitude >= 10) {
        magnitude /= 10;
        ++compte;
    }
    return compte;
}

}  // namespace

void car_cree(SDL_Surface *ecran, SDL_Surface *fond)
{
    Verrou verrou;
    car_surfaces = static_cast<type_car_surfaces *>(calloc(1, sizeof *car_surfaces));
    VERIFIE(car_surfaces != NULL);
    car_surfaces->ecran = ecran;
    car_surfaces->fond = fond;
    for (int code = CAR_PREMIER; code <= CAR_DERNIER; ++code) {
        char nom[64];
        SDL_Surface *image = img_secure_load(fabrique_nom_caractere(nom, sizeof nom, "car", code));
        image_transparente(image);
        car_surfaces->images[code - CAR_PREMIER] = image;
    }
    car_surfaces->source.x = 0;
    car_surfaces->source.y = 0;
}

int car_affiche(int x, int y, const char *texte)
{
    return car_ecrit(x, y, texte, 0, 0);
}

int car_affiche_lent(int x, int y, const char *texte, int delai)
{
    return car_ecrit(x, y, texte, delai, 0);
}

void car_fondu(int n, const int *xs, const int *ys, const char *const *textes, int delai)
{
    Verrou verrou;
    son_joue(SON_FONDU);
    // Nothing is erased between passes: each blends over the last toward full colour.
    for (int alpha = 25; alpha <= 250; alpha += 25) {
        for (int i = 0; i < n; ++i) car_ecrit(xs[i], ys[i], textes[i], 0, alpha);
        attente(static_cast<Uint32>(delai));
        guette();
    }
}

void car_affiche_nombre(int x, int y, int nombre, int pourcent)
{
    Verrou verrou;
    const int d = nombre == 0 ? 1 : chiffres(nombre) - 1;
    const SDL_Surface *s = car_surfaces->images['S' - CAR_PREMIER];
    efface_rect(x, y, (d + 3) * s->w, s->h + 2);
    std::array<char, 16> texte{};
    snprintf(texte.data(), texte.size(), "%d%c", nombre, pourcent != 0 ? '%' : '\0');
    car_affiche(x, y, texte.data());
}

void car_efface(int x, int y, int cases)
{
    efface_rect(x, y, cases * CAR_CASE, CAR_HAUTEUR_LIGNE);
}

void car_efface_texte(int x, int y, const char *texte)
{
    Verrou verrou;
    efface_rect(x, y, car_largeur(texte), CAR_HAUTEUR_LIGNE);
}

int car_largeur(const char *texte)
{
    Verrou verrou;
    int largeur = 0;
    for (const char *c = texte; *c != '\0'; ++c) largeur += avance(image_de(*c));
    return largeur;
}

int car_centre(int x, int largeur, const char *texte)
{
    return x + (largeur - car_largeur(texte)) / 2;
}

const type_car_surfaces *car_etat()
{
    return car_surfaces;
}

void car_fixe_guet(void (*guet)())
{
    Verrou verrou;
    car_guet = guet;
}
