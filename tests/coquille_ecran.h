// Test helpers for the shell's boxes: key presses pushed into SDL's queue, the game's font read
// back from the screen, and a watcher thread that answers boxes once their texts show.
#pragma once

#include <SDL/SDL.h>
#include <SDL/SDL_image.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "gst_divers.h"

namespace coquille {

constexpr int BOITE_X = 200;
constexpr int BOITE_Y = 150;

inline void pousse_touche(SDLKey touche)
{
    SDL_Event evenement{};
    evenement.type = SDL_KEYDOWN;
    evenement.key.type = SDL_KEYDOWN;
    evenement.key.state = SDL_PRESSED;
    evenement.key.keysym.sym = touche;
    Verrou verrou;
    SDL_PushEvent(&evenement);
}

// Digits typed on the main row.
inline void pousse_chiffres(const char *chiffres)
{
    for (const char *c = chiffres; *c != '\0'; ++c) pousse_touche(static_cast<SDLKey>(*c));
}

inline void pousse_touches(const std::vector<SDLKey> &touches)
{
    for (SDLKey touche : touches) pousse_touche(touche);
}

inline int vide_evenements()
{
    Verrou verrou;
    int n = 0;
    SDL_Event evenement;
    while (SDL_PollEvent(&evenement)) ++n;
    return n;
}

// One picture of the font, read from the generated files as the game reads them.
inline SDL_Surface *lettre(int code)
{
    Verrou verrou;
    // A plain array keeps the pictures reachable until the process ends (a map would be torn
    // down by the static destructors and leave them unreferenced).
    static std::array<SDL_Surface *, 128> lettres{};
    VERIFIE(code >= 0 && code < static_cast<int>(lettres.size()));
    if (lettres[static_cast<size_t>(code)] != nullptr) return lettres[static_cast<size_t>(code)];
    std::array<char, 64> nom{};
    snprintf(nom.data(), nom.size(), "./Images/caracteres/car0%d.gif", code);
    SDL_Surface *image = IMG_Load(nom.data());
    VERIFIE(image != nullptr);
    lettres[static_cast<size_t>(code)] = image;
    return image;
}

inline bool a_une_image(char c)
{
    const int code = static_cast<unsigned char>(toupper(static_cast<unsigned char>(c)));
    return c != ' ' && code >= 33 && code <= 95;
}

// The width of a text as the font moves its pen: a blank or a character without a picture is
// as wide as '!', a picture is followed by one pixel.
inline int largeur(const char *texte)
{
    int total = 0;
    for (const char *c = texte; *c != '\0'; ++c)
        total += a_une_image(*c) ? lettre(toupper(static_cast<unsigned char>(*c)))->w + 1
                                 : lettre('!')->w;
    return total;
}

// A line of a message or entry box, centred in the 600-pixel frame with 30 pixels of margin.
inline int centre(const char *texte)
{
    return BOITE_X + 30 + (540 - largeur(texte)) / 2;
}

inline int ligne_y(int k, int espacement = 25, int ecart_titre = 0)
{
    return BOITE_Y + 10 + (k + 1) * espacement + (k > 0 ? ecart_titre : 0);
}

inline Uint32 pixel(SDL_Surface *surface, int x, int y)
{
    const Uint8 *p = static_cast<const Uint8 *>(surface->pixels) + y * surface->pitch +
                     x * surface->format->BytesPerPixel;
    switch (surface->format->BytesPerPixel) {
    case 1: return *p;
    case 2: return *reinterpret_cast<const Uint16 *>(p);
    case 4: return *reinterpret_cast<const Uint32 *>(p);
    default: return Uint32{p[0]} | Uint32{p[1]} << 8 | Uint32{p[2]} << 16;
    }
}

// Equal once both are packed to 16 bits (5, 6, 5), give or take one step.
inline bool meme_couleur(SDL_Color a, SDL_Color b)
{
    return std::abs((a.r >> 3) - (b.r >> 3)) <= 1 && std::abs((a.g >> 2) - (b.g >> 2)) <= 1 &&
           std::abs((a.b >> 3) - (b.b >> 3)) <= 1;
}

inline SDL_Color couleur(SDL_Surface *surface, int x, int y)
{
    SDL_Color c{};
    SDL_GetRGB(pixel(surface, x, y), surface->format, &c.r, &c.g, &c.b);
    return c;
}

// Whether the text is drawn at (x, y) in the game's font: most opaque letter pixels match.
// Caller holds the game lock.
// The dummy display draws every letter exactly, so nearly all pixels must match: a single
// wrong letter in a long line is enough to fail.
inline bool texte_present(SDL_Surface *ecran, int x, int y, const char *texte, double seuil = 0.99)
{
    int justes = 0;
    int total = 0;
    int plume = x;
    for (const char *c = texte; *c != '\0'; ++c) {
        if (!a_une_image(*c)) {
            plume += lettre('!')->w;
            continue;
        }
        SDL_Surface *image = lettre(toupper(static_cast<unsigned char>(*c)));
        for (int j = 0; j < image->h; ++j) {
            for (int i = 0; i < image->w; ++i) {
                const SDL_Color attendu = couleur(image, i, j);
                if (attendu.r == 0 && attendu.g == 255 && attendu.b == 255) continue;
                const int px = plume + i;
                const int py = y + j;
                if (px < 0 || py < 0 || px >= ecran->w || py >= ecran->h) continue;
                ++total;
                justes += meme_couleur(attendu, couleur(ecran, px, py));
            }
        }
        plume += image->w + 1;
    }
    return total > 0 && justes >= seuil * total;
}

struct Texte {
    int x;
    int y;
    std::string texte;
};

// What to wait for on the screen, and the keys to press once it shows; what must not show
// then (a near miss, to prove the reading tells them apart).
struct Etape {
    std::vector<Texte> attendus;
    std::vector<SDLKey> touches;
    std::vector<Texte> absents = {};
};

// Answers a sequence of boxes from a thread of its own while the test's thread sits in them:
// for each step it waits until every expected text shows, then presses the step's keys. A step
// whose texts never show is recorded as missed and answered anyway, so the box still closes;
// after a missed step it keeps pressing Escape until told to stop.
class Observateur {
public:
    Observateur(SDL_Surface *ecran, std::vector<Etape> etapes)
        : ecran_(ecran), etapes_(std::move(etapes)), fil_([this] { suit(); })
    {
    }

    ~Observateur() { arrete(); }

    void arrete()
    {
        fin_ = true;
        if (fil_.joinable()) fil_.join();
    }

    // The steps whose texts did not show, as "step n: text".
    const std::vector<std::string> &manques() const { return manques_; }

private:
    bool tout_present(const Etape &etape)
    {
        Verrou verrou;
        for (const Texte &t : etape.attendus)
            if (!texte_present(ecran_, t.x, t.y, t.texte.c_str())) return false;
        return true;
    }

    void suit()
    {
        using namespace std::chrono;
        for (size_t n = 0; n < etapes_.size() && !fin_; ++n) {
            const Etape &etape = etapes_[n];
            const auto limite = steady_clock::now() + seconds(20);
            bool vu = etape.attendus.empty();
            if (vu) std::this_thread::sleep_for(milliseconds(400));
            while (!vu && !fin_ && steady_clock::now() < limite) {
                vu = tout_present(etape);
                if (!vu) std::this_thread::sleep_for(milliseconds(20));
            }
            if (vu) {
                Verrou verrou;
                for (const Texte &t : etape.absents)
                    if (texte_present(ecran_, t.x, t.y, t.texte.c_str()))
                        manques_.push_back("step " + std::to_string(n) + ": \"" + t.texte +
                                           "\" shows at (" + std::to_string(t.x) + ", " +
                                           std::to_string(t.y) + ")");
            } else {
                Verrou verrou;
                for (const Texte &t : etape.attendus)
                    if (!texte_present(ecran_, t.x, t.y, t.texte.c_str()))
                        manques_.push_back("step " + std::to_string(n) + ": \"" + t.texte +
                                           "\" at (" + std::to_string(t.x) + ", " +
                                           std::to_string(t.y) + ")");
            }
            // Let the box finish writing and drop what waited before it listens.
            std::this_thread::sleep_for(milliseconds(150));
            pousse_touches(etape.touches);
        }
        // A missed step may have left a box waiting for more keys than it got.
        while (!fin_ && !manques_.empty()) {
            std::this_thread::sleep_for(milliseconds(300));
            if (!fin_) pousse_touche(SDLK_ESCAPE);
        }
    }

    SDL_Surface *ecran_;
    std::vector<Etape> etapes_;
    std::vector<std::string> manques_;
    std::atomic<bool> fin_{false};
    std::thread fil_;
};

}  // namespace coquille
