// GIF output: 565 snapping, cyan keying, deterministic median-cut quantisation and the giflib
// writer. No graphics-control extension is ever written, so no picture carries a transparent
// index of its own: the game sets the cyan key itself, by nearest palette entry.
#include <fcntl.h>
#include <gif_lib.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <unordered_map>

#include "toile.h"

namespace gen {
namespace {

struct Rvb {
    uint8_t r, g, b;
};
// Packs as 0xRRGGBB, so cyan gives 0x00FFFF. Sorting by this number orders by red, then green,
// then blue, which keeps the palette order reproducible.
inline uint32_t cle_rvb(Rvb c) { return (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b; }
inline Rvb de_cle(uint32_t k) { return Rvb{uint8_t(k >> 16), uint8_t(k >> 8), uint8_t(k)}; }

constexpr Rvb CYAN{0, 255, 255};
constexpr int ECART_CYAN = 90;  // no colour of ours comes closer to the key than this

// The 8-bit value whose 565 packing and unpacking give it back.
inline uint8_t cale_bits(float v, int bits) {
    // Rounds to the nearest level, then repeats the top bits in the low ones so that full scale
    // gives 255. With 5 bits, 0.5 becomes level 16, then 128 | 4 = 132.
    int niveaux = (1 << bits) - 1;
    int q = int(std::lround(borne(v) * niveaux));
    return uint8_t((q << (8 - bits)) | (q >> (2 * bits - 8)));
}

inline int distance2(Rvb a, Rvb b) {
    int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
    return dr * dr + dg * dg + db * db;
}

Rvb cale(float r, float g, float b) {
    Rvb c{cale_bits(r, 5), cale_bits(g, 6), cale_bits(b, 5)};
    // Push anything cyan-ish away from the key, so that SDL_MapRGB can only find the key itself.
    while (distance2(c, CYAN) < ECART_CYAN * ECART_CYAN) {
        // A step of 0.04 is more than one 5-bit level (1/31), so rounding cannot undo it and the
        // loop ends. Pure cyan first becomes (8, 243, 247), still too close, and goes round again.
        float fr = c.r / 255.0f + 0.04f, fg = c.g / 255.0f - 0.04f, fb = c.b / 255.0f - 0.04f;
        c = Rvb{cale_bits(fr, 5), cale_bits(fg, 6), cale_bits(fb, 5)};
    }
    return c;
}

struct Entree {
    Rvb c;
    uint32_t n;
};

// Deterministic median cut, weighted by pixel counts: split the box with the widest channel
// range at its weighted median until there are `maximum` boxes; each box gives its mean.
std::vector<Rvb> coupe_mediane(std::vector<Entree> couleurs, size_t maximum) {
    // Half-open range of `couleurs`. The boxes always split the whole vector between them without
    // overlap, and sorting inside one leaves the others intact.
    struct Boite {
        size_t debut, fin;
    };
    std::vector<Boite> boites{{0, couleurs.size()}};
    auto canal = [](Rvb c, int k) { return k == 0 ? c.r : (k == 1 ? c.g : c.b); };
    // Returns the widest weighted range and puts its channel in `meilleur`. A red range of 30
    // scores 60 and loses to a green range of 22, which scores 66; on a tie the earlier channel
    // stays.
    auto etendue = [&](const Boite &b, int &meilleur) {
        int best = -1;
        for (int k = 0; k < 3; ++k) {
            int lo = 255, hi = 0;
            for (size_t i = b.debut; i < b.fin; ++i) {
                lo = std::min<int>(lo, canal(couleurs[i].c, k));
                hi = std::max<int>(hi, canal(couleurs[i].c, k));
            }
            // green weighs more: the eye sees it best
            int e = (hi - lo) * (k == 1 ? 3 : 2);
            if (e > best) {
                best = e;
                meilleur = k;
            }
        }
        return best;
    };
    while (boites.size() < maximum) {
        size_t choisie = boites.size();
        int best = 0, canal_choisi = 0;
        for (size_t i = 0; i < boites.size(); ++i) {
            // A box of one colour cannot be split; when only such boxes remain, `choisie` keeps
            // its out-of-range value and the loop stops.
            if (boites[i].fin - boites[i].debut < 2) continue;
            int k = 0;
            int e = etendue(boites[i], k);
            if (e > best) {
                best = e;
                choisie = i;
                canal_choisi = k;
            }
        }
        if (choisie == boites.size()) break;
        // A copy, since the box is overwritten below and push_back may move the vector's storage.
        Boite b = boites[choisie];
        // Equal channel values fall back to the whole colour, because std::sort leaves the order
        // of equal elements open and the cut would then depend on the library.
        std::sort(couleurs.begin() + long(b.debut), couleurs.begin() + long(b.fin),
                  [&](const Entree &x, const Entree &y) {
                      int a = canal(x.c, canal_choisi), c = canal(y.c, canal_choisi);
                      if (a != c) return a < c;
                      return cle_rvb(x.c) < cle_rvb(y.c);
                  });
        uint64_t total = 0;
        for (size_t i = b.debut; i < b.fin; ++i) total += couleurs[i].n;
        uint64_t cumul = 0;
        size_t coupe = b.debut + 1;
        // Stops before the last entry so that the right half is never empty. Counts 5, 1, 1 cut
        // after the first colour; counts 1, 1, 6 cut after the second.
        for (size_t i = b.debut; i < b.fin - 1; ++i) {
            cumul += couleurs[i].n;
            coupe = i + 1;
            if (cumul * 2 >= total) break;
        }
        boites[choisie] = Boite{b.debut, coupe};
        boites.push_back(Boite{coupe, b.fin});
    }
    std::vector<Rvb> palette;
    for (const Boite &b : boites) {
        double sr = 0, sg = 0, sb = 0, n = 0;
        for (size_t i = b.debut; i < b.fin; ++i) {
            sr += double(couleurs[i].c.r) * couleurs[i].n;
            sg += double(couleurs[i].c.g) * couleurs[i].n;
            sb += double(couleurs[i].c.b) * couleurs[i].n;
            n += couleurs[i].n;
        }
        // The mean is snapped again: averaging can leave the 565 grid, or land near cyan even when
        // no colour of the box did.
        palette.push_back(cale(float(sr / n / 255), float(sg / n / 255), float(sb / n / 255)));
    }
    return palette;
}

}  // namespace

void ecrit_gif(const Toile &t, const std::string &chemin, bool cle) {
    const size_t n = size_t(t.w) * t.h;
    std::vector<uint32_t> pixels(n);
    std::vector<bool> transparent(n, false);
    std::map<uint32_t, uint32_t> comptes;
    for (size_t i = 0; i < n; ++i) {
        const Couleur &c = t.px[i];
        if (cle && c.a < 0.5f) {
            transparent[i] = true;
            continue;
        }
        pixels[i] = cle_rvb(cale(c.r, c.g, c.b));
        ++comptes[pixels[i]];
    }
    const size_t maximum = cle ? 255 : 256;
    std::vector<Rvb> palette;
    if (comptes.size() <= maximum) {
        for (const auto &[k, compte] : comptes) palette.push_back(de_cle(k));
    } else {
        std::vector<Entree> entrees;
        for (const auto &[k, compte] : comptes) entrees.push_back(Entree{de_cle(k), compte});
        palette = coupe_mediane(std::move(entrees), maximum);
        // boxes may have snapped onto one colour: keep each once
        std::vector<Rvb> uniques;
        for (Rvb c : palette) {
            bool vu = false;
            for (Rvb u : uniques) vu = vu || cle_rvb(u) == cle_rvb(c);
            if (!vu) uniques.push_back(c);
        }
        palette = uniques;
    }
    if (palette.empty()) palette.push_back(Rvb{0, 0, 0});
    const size_t nb_couleurs = palette.size();
    int index_cle = -1;
    if (cle) {
        index_cle = int(palette.size());
        palette.push_back(CYAN);
    }
    size_t taille = 2;
    while (taille < palette.size()) taille *= 2;
    while (palette.size() < taille) palette.push_back(palette[0]);  // padding: never the key

    std::unordered_map<uint32_t, uint8_t> proche;
    std::vector<GifPixelType> indices(n);
    for (size_t i = 0; i < n; ++i) {
        if (transparent[i]) {
            indices[i] = GifPixelType(index_cle);
            continue;
        }
        auto it = proche.find(pixels[i]);
        if (it == proche.end()) {
            Rvb c = de_cle(pixels[i]);
            int meilleur = 0, dmin = 1 << 30;
            for (size_t k = 0; k < nb_couleurs; ++k) {
                int d = distance2(c, palette[k]);
                if (d < dmin) {
                    dmin = d;
                    meilleur = int(k);
                }
            }
            it = proche.emplace(pixels[i], uint8_t(meilleur)).first;
        }
        indices[i] = it->second;
    }

    std::vector<GifColorType> table(taille);
    for (size_t k = 0; k < taille; ++k) table[k] = GifColorType{palette[k].r, palette[k].g, palette[k].b};
    int erreur = 0;
    // Opened here rather than by giflib, which makes its files private to their maker: the
    // pictures are read by every user who plays, like the sounds beside them.
    const int descripteur = open(chemin.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (descripteur < 0) throw std::runtime_error("cannot write " + chemin);
    GifFileType *gif = EGifOpenFileHandle(descripteur, &erreur);
    if (!gif) {
        close(descripteur);
        throw std::runtime_error("cannot write " + chemin);
    }
    ColorMapObject *carte = GifMakeMapObject(int(taille), table.data());
    bool ok = EGifPutScreenDesc(gif, t.w, t.h, 8, 0, carte) == GIF_OK &&
              EGifPutImageDesc(gif, 0, 0, t.w, t.h, false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < t.h; ++y) ok = EGifPutLine(gif, &indices[size_t(y) * t.w], t.w) == GIF_OK;
    GifFreeMapObject(carte);
    if (EGifCloseFile(gif, &erreur) != GIF_OK) ok = false;
    if (!ok) throw std::runtime_error("cannot write " + chemin);
}

}  // namespace gen
