// Test bench shared by the presentation modules' tests: SDL on its dummy drivers (CTest sets
// them), the window, a patterned background with its pristine copy, pixel reading and events.
#pragma once

#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <cctype>
#include <csignal>

#include "gst_caracteres.h"
#include "gst_divers.h"

namespace banc {

inline SDL_Surface *ecran = nullptr;
inline SDL_Surface *fond = nullptr;

inline SDL_Surface *surface_comme_ecran()
{
    const SDL_PixelFormat *f = ecran->format;
    return SDL_CreateRGBSurface(SDL_HWSURFACE, ecran->w, ecran->h, f->BitsPerPixel, f->Rmask,
                                f->Gmask, f->Bmask, f->Amask);
}

inline Uint32 pixel(const SDL_Surface *s, int x, int y)
{
    const Uint8 *p = static_cast<const Uint8 *>(s->pixels) + y * s->pitch +
                     x * s->format->BytesPerPixel;
    switch (s->format->BytesPerPixel) {
    case 1: return *p;
    case 2: return *reinterpret_cast<const Uint16 *>(p);
    case 4: return *reinterpret_cast<const Uint32 *>(p);
    default: return static_cast<Uint32>(p[0] | p[1] << 8 | p[2] << 16);
    }
}

inline void ecrit_pixel(SDL_Surface *s, int x, int y, Uint32 valeur)
{
    *reinterpret_cast<Uint16 *>(static_cast<Uint8 *>(s->pixels) + y * s->pitch + x * 2) =
        static_cast<Uint16>(valeur);
}

// Opens everything once per test program, then runs the modules' constructors.
inline void prepare(void (*constructeurs)())
{
    static bool fait = false;
    if (fait) return;
    fait = true;
    verrou_cree();
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO), 0) << SDL_GetError();
    ecran = SDL_SetVideoMode(1000, 650, 16, 0);
    ASSERT_NE(ecran, nullptr) << SDL_GetError();
    fond = surface_comme_ecran();
    ASSERT_NE(fond, nullptr);
    // A pattern, so that restoring from the wrong place cannot pass for restoring.
    for (int y = 0; y < fond->h; ++y)
        for (int x = 0; x < fond->w; ++x)
            ecrit_pixel(fond, x, y, SDL_MapRGB(fond->format, static_cast<Uint8>(x * 7),
                                               static_cast<Uint8>(y * 5),
                                               static_cast<Uint8>((x + y) * 3)));
    SDL_UpperBlit(fond, nullptr, ecran, nullptr);
    SDL_Surface *pur = surface_comme_ecran();
    SDL_UpperBlit(fond, nullptr, pur, nullptr);
    fond_pur_fixe(pur);
    constructeurs();
}

// Whether two surfaces hold the same pixels over a rectangle.
inline bool zone_egale(const SDL_Surface *a, const SDL_Surface *b, int x, int y, int w, int h)
{
    Verrou verrou;
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            if (pixel(a, i, j) != pixel(b, i, j)) return false;
    return true;
}

// Whether every opaque pixel of the picture shows on the surface at (x, y).
inline bool image_a(const SDL_Surface *sur, SDL_Surface *image, int x, int y)
{
    Verrou verrou;
    int opaques = 0;
    for (int j = 0; j < image->h; ++j) {
        for (int i = 0; i < image->w; ++i) {
            const Uint32 v = pixel(image, i, j);
            if ((image->flags & SDL_SRCCOLORKEY) && v == image->format->colorkey) continue;
            Uint8 r, g, b;
            SDL_GetRGB(v, image->format, &r, &g, &b);
            ++opaques;
            if (pixel(sur, x + i, y + j) != SDL_MapRGB(sur->format, r, g, b)) return false;
        }
    }
    return opaques > 0;
}

// Whether the text shows on the surface at (x, y) in the game's font, pen moved as it moves.
inline bool texte_a(const SDL_Surface *sur, int x, int y, const char *texte)
{
    Verrou verrou;
    const type_car_surfaces *police = car_etat();
    for (const char *c = texte; *c != '\0'; ++c) {
        const int code = toupper(static_cast<unsigned char>(*c));
        if (code < CAR_PREMIER || code > CAR_DERNIER) {
            x += police->images[0]->w;
            continue;
        }
        SDL_Surface *image = police->images[code - CAR_PREMIER];
        if (!image_a(sur, image, x, y)) return false;
        x += image->w + 1;
    }
    return true;
}

inline SDL_Surface *copie(const SDL_Surface *s)
{
    Verrou verrou;
    SDL_Surface *c = surface_comme_ecran();
    SDL_UpperBlit(const_cast<SDL_Surface *>(s), nullptr, c, nullptr);
    return c;
}

inline void pousse_touche(int touche, Uint8 type = SDL_KEYDOWN)
{
    Verrou verrou;
    SDL_Event e{};
    e.type = type;
    e.key.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = static_cast<SDLKey>(touche);
    SDL_PushEvent(&e);
}

inline void pousse_bouton(Uint8 type = SDL_MOUSEBUTTONDOWN)
{
    Verrou verrou;
    SDL_Event e{};
    e.type = type;
    e.button.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    SDL_PushEvent(&e);
}

inline void pousse(Uint8 type)
{
    Verrou verrou;
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);
}

// Fills SDL's queue to its limit with events that every box drops (motion, key-ups, button
// releases, focus changes, in turn); returns how many went in.
inline int remplit_file()
{
    Verrou verrou;
    constexpr Uint8 types[] = {SDL_MOUSEMOTION, SDL_KEYUP, SDL_MOUSEBUTTONUP, SDL_ACTIVEEVENT};
    int nombre = 0;
    for (;; ++nombre) {
        SDL_Event e{};
        e.type = types[nombre % 4];
        if (e.type == SDL_KEYUP) e.key.keysym.sym = SDLK_RETURN;
        if (SDL_PushEvent(&e) != 0) return nombre;
    }
}

// Asks to quit as a log-out does, with SIGTERM, which SDL's own handler turns into a quit
// request. The handler is run right here, as the signal would run it: a signal sent to the
// process lands on whichever thread the kernel picks (SDL's threads block it), at a moment that
// the test could not choose.
inline void demande_quitter()
{
    struct sigaction action {};
    sigaction(SIGTERM, nullptr, &action);
    ASSERT_TRUE(action.sa_handler != SIG_DFL && action.sa_handler != SIG_IGN)
        << "SDL has a handler for SIGTERM";
    action.sa_handler(SIGTERM);
}

// Events waiting in the queue, left there.
inline int en_attente()
{
    Verrou verrou;
    SDL_Event e[128];
    return SDL_PeepEvents(e, 128, SDL_PEEKEVENT, SDL_ALLEVENTS);
}

inline void vide_file()
{
    Verrou verrou;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
}

}  // namespace banc
