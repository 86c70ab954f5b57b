// The 17 sound effects, synthesised from oscillators, filtered noise and envelopes, written as
// 22050 Hz 16-bit mono WAV files through libsndfile.
#include <sndfile.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "generateur.h"
#include "toile.h"

namespace gen {
namespace {

constexpr int FREQ = 22050;
constexpr float PI = 3.14159265358979f;
constexpr float DEUX_PI = 2 * PI;

using Signal = std::vector<float>;

// The length is truncated to whole samples: 0.045 s gives 992. The zeros matter, because the
// ajoute_ helpers add into the buffer and so can be layered in one signal.
Signal vide(float secondes) { return Signal(size_t(secondes * FREQ), 0.0f); }
float temps(size_t i) { return float(i) / FREQ; }

// Exponential decay reaching 1/1000 after `duree` seconds, after a linear attack.
float enveloppe(float t, float attaque, float duree) {
    if (t < attaque) return t / attaque;
    // `u` is 0 when the attack ends and 1 after `duree` more seconds, where exp(-6.9) is about
    // 0.001. The floor keeps a zero `duree` from dividing by zero.
    float u = (t - attaque) / std::max(duree, 1e-4f);
    return std::exp(-6.9f * u);
}

// Attack, hold, release with smooth edges.
float bosse(float t, float attaque, float tenue, float relache) {
    if (t < attaque) return lisse(0, 1, t / attaque);
    if (t < attaque + tenue) return 1;
    // lisse clamps its argument, so the result stays 0 once the release is over and loops may run
    // on past the end of the bump.
    return 1 - lisse(0, 1, (t - attaque - tenue) / relache);
}

// State-variable filter (trapezoidal form, stable at every frequency): band-pass or low-pass
// at a moving frequency.
struct Filtre {
    // `ic1` and `ic2` carry the filter's memory from one sample to the next, so each filtered
    // stream needs its own Filtre, called once per sample in order.
    float ic1 = 0, ic2 = 0, bande = 0;
    float passe(float x, float f, float q) {
        // The tangent grows without bound at half the sampling rate, so the frequency is capped at
        // 0.45 * FREQ, about 9922 Hz.
        float g = std::tan(PI * std::min(f, FREQ * 0.45f) / FREQ);
        float k = 1.0f / q;
        float a1 = 1.0f / (1 + g * (g + k)), a2 = g * a1, a3 = g * a2;
        float v3 = x - ic2;
        float v1 = a1 * ic1 + a2 * v3;
        float v2 = ic2 + a2 * ic1 + a3 * v3;
        // Both memories are updated only after v1 and v2 have been worked out from the old values.
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        bande = v1;
        return v2;
    }
    // This advances the filter just as passe does, so calling both for one sample would step it
    // twice. At the centre frequency the gain equals `q`: a narrower band is also a louder one.
    float passe_bande(float x, float f, float q) {
        passe(x, f, q);
        return bande;
    }
};

// `phase` counts cycles, not radians, and is accumulated rather than computed from the time, so
// the pitch can change at each sample without a jump in the wave. Wrapping it into one cycle keeps
// the float precise in long sounds. An instance follows one voice only.
struct Oscillateur {
    float phase = 0;
    float sinus(float f) {
        phase += f / FREQ;
        phase -= std::floor(phase);
        return std::sin(DEUX_PI * phase);
    }
    // band-limited enough for these low voices: a few harmonics of a sawtooth
    float dent(float f) {
        phase += f / FREQ;
        phase -= std::floor(phase);
        float s = 0;
        // The top harmonic is held to about 8820 Hz, under the 11025 Hz limit where it would fold
        // back: 190 Hz gets the full 12 harmonics, 1000 Hz gets 8.
        int n = std::max(1, std::min(12, int(FREQ / 2.5f / std::max(f, 1.0f))));
        for (int k = 1; k <= n; ++k) s += std::sin(DEUX_PI * phase * k) / k;
        return s * 0.6f;
    }
};

// Fast decaying noise whose brightness falls with the level: the core of every blast.
void ajoute_souffle(Signal &s, Hasard &h, float debut, float duree, float f0, float f1, float niveau, float q = 0.7f) {
    Filtre flt;
    for (size_t i = size_t(debut * FREQ); i < s.size(); ++i) {
        float t = temps(i) - debut;
        float env = enveloppe(t, 0.004f, duree);
        // The cutoff glides from f0 to f1 and has covered all but 0.25% of the way after `duree`:
        // 2500 to 400 Hz over 0.05 s stands near 405 Hz by then.
        float f = f1 + (f0 - f1) * std::exp(-t * 6.0f / duree);
        s[i] += flt.passe(h.entre(-1, 1), f, q) * env * niveau;
    }
}

// A sine whose pitch drops quickly, heard as a thump. The drop has a fixed time constant of 1/18 s
// whatever `duree` is: from 210 to 70 Hz, it has reached about 93 Hz after 0.1 s.
void ajoute_choc(Signal &s, float debut, float f0, float f1, float duree, float niveau) {
    Oscillateur o;
    for (size_t i = size_t(debut * FREQ); i < s.size(); ++i) {
        float t = temps(i) - debut;
        float f = f1 + (f0 - f1) * std::exp(-t * 18.0f);
        s[i] += o.sinus(f) * enveloppe(t, 0.002f, duree) * niveau;
    }
}

// A vowel-like voice: a sawtooth through two formant band-passes.
void ajoute_voix(Signal &s, float debut, float duree, float f0, float f1, float fa, float fb, float niveau,
                 float vibrato = 5.0f) {
    Oscillateur o, v;
    Filtre a, b;
    // Unlike the other helpers this one stops at `debut + duree`, exactly where the bump below
    // ends (0.03 + half + half - 0.03). `duree` must exceed 0.06 s for the release to have a
    // positive length.
    for (size_t i = size_t(debut * FREQ); i < s.size() && temps(i) < debut + duree; ++i) {
        float t = temps(i) - debut;
        float u = t / duree;
        float f = f0 + (f1 - f0) * u;
        f *= 1 + 0.03f * v.sinus(vibrato);
        float x = o.dent(f);
        // The formants `fa` and `fb` stay put while the pitch glides, which keeps the vowel the
        // same from start to end.
        float y = a.passe_bande(x, fa, 5) * 1.0f + b.passe_bande(x, fb, 6) * 0.7f;
        s[i] += y * bosse(t, 0.03f, duree * 0.5f, duree * 0.5f - 0.03f) * niveau;
    }
}

// The partials sit slightly off 2 and 4 times `f`, which gives a struck, bell-like tone; a
// `brillance` of 0 leaves a pure sine. Each partial has its own oscillator because each keeps its
// own phase.
void ajoute_note(Signal &s, float debut, float f, float duree, float niveau, float brillance = 0.3f) {
    Oscillateur o1, o2, o3;
    for (size_t i = size_t(debut * FREQ); i < s.size(); ++i) {
        float t = temps(i) - debut;
        float env = enveloppe(t, 0.003f, duree);
        s[i] += (o1.sinus(f) + brillance * o2.sinus(f * 2.01f) + brillance * 0.5f * o3.sinus(f * 3.98f)) * env * niveau;
    }
}

// Normalises to a peak level, softly saturates and fades the last milliseconds to silence.
void finit(Signal &s, float crete = 0.85f) {
    // The floor makes a silent signal stay at zero instead of dividing by zero.
    float m = 1e-6f;
    for (float v : s) m = std::max(m, std::fabs(v));
    size_t fin = std::min<size_t>(s.size(), FREQ / 100);
    for (size_t i = 0; i < s.size(); ++i) {
        // The loudest sample lands exactly on `crete`, and one at half the peak is lifted to about
        // 0.64 of it. The levels given to the helpers therefore set only the balance inside a
        // sound; `crete` sets its loudness.
        float v = std::tanh(s[i] / m * 1.2f) / std::tanh(1.2f) * crete;
        // The fade covers the last 220 samples (10 ms), or the whole signal if it is shorter.
        // Decays that never quite reach zero rely on it to end without a click.
        if (i + fin >= s.size()) v *= float(s.size() - i) / fin;
        s[i] = v;
    }
}

void ecrit_wav(const Signal &s, const std::string &chemin) {
    SF_INFO info{};
    info.samplerate = FREQ;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE *f = sf_open(chemin.c_str(), SFM_WRITE, &info);
    if (!f) throw std::runtime_error("cannot write " + chemin);
    // A PEAK chunk carries a time stamp, which would make the bytes differ between runs; it has to
    // be turned off before any sample is written.
    sf_command(f, SFC_SET_ADD_PEAK_CHUNK, nullptr, SF_FALSE);
    std::vector<short> pcm(s.size());
    for (size_t i = 0; i < s.size(); ++i) pcm[i] = short(std::lround(borne(s[i], -1, 1) * 32000));
    sf_count_t ecrits = sf_write_short(f, pcm.data(), sf_count_t(pcm.size()));
    sf_close(f);
    // The count is checked after sf_close, so the handle is released even when a short write
    // throws.
    if (ecrits != sf_count_t(pcm.size())) throw std::runtime_error("cannot write " + chemin);
}

// ---- the sounds ----------------------------------------------------------------------------

// A blast: a bright crack, a body of noise whose brightness falls, a low rumble that outlasts
// it and a sub-bass thump; `echelle` stretches it in time, `eclat` brightens it.
Signal souffle_explosion(float duree, float echelle, float eclat, uint32_t graine) {
    Signal s = vide(duree);
    Hasard h(graine);
    Filtre corps, grondement, craque;
    Oscillateur sub;
    for (size_t i = 0; i < s.size(); ++i) {
        // The crack and the sub-bass pitch drop follow real time `t`; the body, rumble and thump
        // levels follow `u`. With `echelle` 0.55 the rumble's time constant shrinks from 0.33 s to
        // 0.18 s while the crack keeps its 18 ms.
        float t = temps(i), u = t / echelle;
        float x = h.entre(-1, 1);
        float v = craque.passe_bande(x, 2800 * eclat, 0.8f) * std::exp(-t / 0.018f) * 1.3f;
        v += corps.passe(x, 160 + 3600 * eclat * std::exp(-u / 0.12f), 0.9f) * std::exp(-u / 0.2f) * 1.5f;
        v += grondement.passe(x, 110, 1.3f) * std::exp(-u / 0.33f) * 3.0f;
        v += sub.sinus(42 + 100 * std::exp(-t / 0.045f)) * std::exp(-u / 0.16f) * 0.9f;
        s[i] = v * (1 - lisse(duree * 0.8f, duree, t));
    }
    // debris: short bright ticks scattered over the first half
    for (int k = 0; k < 18; ++k) {
        // The ticks draw from the same generator after the main loop, so a change of `duree` also
        // changes every tick. Later ones are quieter.
        float t0 = h.entre(0.03f, duree * 0.55f);
        float niveau = h.entre(0.05f, 0.25f) * (1 - t0 / duree);
        Filtre f;
        for (size_t i = size_t(t0 * FREQ); i < s.size() && temps(i) < t0 + 0.01f; ++i)
            s[i] += f.passe_bande(h.entre(-1, 1), 2400, 2) * niveau * 3 * (1 - (temps(i) - t0) / 0.01f);
    }
    finit(s, 0.92f);
    return s;
}

Signal explose() { return souffle_explosion(0.8f, 1.0f, 1.0f, 11); }

Signal pose_bombe() {
    Signal s = vide(0.22f);
    Hasard h(12);
    ajoute_choc(s, 0, 210, 70, 0.18f, 1.0f);
    ajoute_souffle(s, h, 0, 0.05f, 2500, 400, 0.5f);
    ajoute_note(s, 0.004f, 430, 0.09f, 0.25f, 0.5f);
    ajoute_note(s, 0.004f, 705, 0.06f, 0.15f, 0.2f);
    finit(s);
    return s;
}

Signal ramasse() {
    Signal s = vide(0.5f);
    const float notes[] = {1046.5f, 1318.5f, 1568.0f, 2093.0f};
    // Notes start 55 ms apart and each decays 40 ms faster than the one before, so they die away
    // almost together, between 0.35 and 0.395 s, inside the 0.5 s buffer.
    for (int k = 0; k < 4; ++k) ajoute_note(s, k * 0.055f, notes[k], 0.35f - k * 0.04f, 0.5f, 0.35f);
    finit(s, 0.75f);
    return s;
}

Signal plainte() {
    Signal s = vide(0.38f);
    ajoute_voix(s, 0, 0.36f, 190, 120, 650, 1100, 1.0f, 7);
    Hasard h(13);
    ajoute_souffle(s, h, 0, 0.12f, 1800, 600, 0.15f);
    finit(s);
    return s;
}

Signal mort0() {
    Signal s = vide(1.05f);
    ajoute_voix(s, 0, 0.85f, 330, 85, 750, 1150, 1.0f, 6);
    // A second voice, about 2% sharper at the start and with other formants, thickens the first.
    // It ends at 0.82 s, just as the thump below begins.
    ajoute_voix(s, 0.02f, 0.8f, 336, 88, 500, 1500, 0.4f, 4);
    ajoute_choc(s, 0.82f, 160, 45, 0.2f, 0.7f);
    Hasard h(14);
    ajoute_souffle(s, h, 0.82f, 0.15f, 900, 200, 0.3f);
    finit(s);
    return s;
}

Signal mort1() {
    Signal s = vide(0.75f);
    ajoute_voix(s, 0, 0.55f, 150, 270, 800, 1250, 1.0f, 6);
    Hasard h(15);
    Filtre f;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = temps(i);
        // The band rises from 400 Hz to 3000 Hz at mid-sound and comes back down.
        float freq = 400 + 2600 * std::sin(PI * borne(t / 0.75f));
        s[i] += f.passe_bande(h.entre(-1, 1), freq, 3) * bosse(t, 0.2f, 0.2f, 0.34f) * 0.6f;
    }
    finit(s);
    return s;
}

Signal roq_tir() {
    Signal s = vide(0.55f);
    Hasard h(16);
    Filtre f, g;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = temps(i);
        // The band climbs from 300 to 3800 Hz in 0.18 s, then sinks back to about 1450 Hz by the
        // end. The clamp holds the rising factor at 1 once the climb is over.
        float freq = 300 + 3500 * std::pow(borne(t / 0.18f), 0.7f) * std::exp(-std::max(0.0f, t - 0.18f) * 3);
        float x = h.entre(-1, 1);
        s[i] += f.passe_bande(x, freq, 2.5f) * bosse(t, 0.02f, 0.12f, 0.4f) * 1.2f;
        s[i] += g.passe(x, 180, 0.8f) * enveloppe(t, 0.01f, 0.45f) * 1.5f;
    }
    ajoute_choc(s, 0, 120, 60, 0.15f, 0.4f);
    finit(s);
    return s;
}

Signal roq_explose() { return souffle_explosion(0.45f, 0.55f, 1.4f, 17); }

Signal glisse() {
    Signal s = vide(0.95f);
    Hasard h(18);
    Filtre f;
    Oscillateur o;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = temps(i), u = t / 0.95f;
        // Equal times give equal musical intervals: the noise climbs four octaves, 250 to 4000 Hz,
        // and the sine below two, 200 to 800 Hz.
        float freq = 250 * std::pow(16.0f, u);
        s[i] += f.passe_bande(h.entre(-1, 1), freq, 4) * bosse(t, 0.25f, 0.3f, 0.4f) * 1.4f;
        s[i] += o.sinus(200 * std::pow(4.0f, u)) * bosse(t, 0.3f, 0.2f, 0.45f) * 0.25f;
    }
    finit(s, 0.7f);
    return s;
}

Signal choix() {
    Signal s = vide(0.06f);
    ajoute_note(s, 0, 1760, 0.05f, 0.6f, 0.4f);
    ajoute_note(s, 0, 2637, 0.03f, 0.3f, 0.0f);
    finit(s, 0.6f);
    return s;
}

Signal monstre_plainte() {
    Signal s = vide(0.45f);
    ajoute_voix(s, 0, 0.42f, 95, 70, 420, 800, 1.0f, 14);
    Hasard h(20);
    ajoute_souffle(s, h, 0, 0.3f, 700, 250, 0.25f, 1.5f);
    finit(s);
    return s;
}

Signal monstre_mort() {
    Signal s = vide(1.0f);
    ajoute_voix(s, 0, 0.9f, 120, 38, 380, 720, 1.0f, 9);
    Hasard h(21);
    ajoute_souffle(s, h, 0.05f, 0.8f, 1200, 120, 0.35f, 1.2f);
    finit(s);
    return s;
}

Signal monstre_apparition() {
    Signal s = vide(0.85f);
    Oscillateur p, m;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = temps(i), u = t / 0.85f;
        float f = 220 * std::pow(4.0f, u);
        float mod = m.sinus(f * 1.5f) * 2.5f * (1 - u);
        // Pushing the phase by up to 0.005 cycle per sample shifts the pitch by up to about 110
        // Hz, less and less as `u` nears 1. A phase pushed below zero is wrapped back by sinus.
        p.phase += mod * 0.002f;
        s[i] += p.sinus(f) * bosse(t, 0.1f, 0.35f, 0.4f) * 0.8f;
    }
    // echo gives it a hollow, magic room
    Signal sec = s;
    // Reading from the untouched copy gives a single echo; reading from `s` would feed it back
    // into itself. Starting at the delay, 2425 samples, keeps the index from going below zero.
    for (size_t i = size_t(0.11f * FREQ); i < s.size(); ++i) s[i] += sec[i - size_t(0.11f * FREQ)] * 0.45f;
    Hasard h(22);
    ajoute_souffle(s, h, 0, 0.6f, 3000, 1500, 0.2f, 2);
    finit(s, 0.75f);
    return s;
}

Signal monstre_frotte() {
    Signal s = vide(0.28f);
    Hasard h(23);
    Filtre f;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = temps(i);
        float grain = 0.5f + 0.5f * std::sin(DEUX_PI * 28 * t);
        s[i] += f.passe_bande(h.entre(-1, 1), 900, 1.5f) * grain * bosse(t, 0.02f, 0.1f, 0.15f);
    }
    ajoute_choc(s, 0, 150, 60, 0.12f, 0.8f);
    finit(s, 0.8f);
    return s;
}

Signal tink() {
    Signal s = vide(0.16f);
    // `brillance` is 0 for all three notes: the upper partial of 5230 Hz would lie near 20800 Hz,
    // beyond what this sampling rate can hold, and fold back as a false tone.
    ajoute_note(s, 0, 2400, 0.14f, 0.5f, 0.0f);
    ajoute_note(s, 0, 3910, 0.09f, 0.3f, 0.0f);
    ajoute_note(s, 0, 5230, 0.05f, 0.2f, 0.0f);
    finit(s, 0.6f);
    return s;
}

Signal pose_lettre() {
    Signal s = vide(0.045f);
    Hasard h(25);
    Filtre f;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = temps(i);
        float x = h.entre(-1, 1);
        // Subtracting the low-pass from the noise leaves its bright part, a dry click.
        s[i] += (x - f.passe(x, 1500, 0.7f)) * enveloppe(t, 0.0005f, 0.012f);
    }
    ajoute_note(s, 0, 3100, 0.02f, 0.25f, 0.0f);
    ajoute_choc(s, 0.002f, 400, 200, 0.02f, 0.3f);
    finit(s, 0.5f);
    return s;
}

Signal fondu() {
    Signal s = vide(1.6f);
    const float accord[] = {261.6f, 329.6f, 392.0f, 523.3f};
    for (int k = 0; k < 4; ++k) {
        Oscillateur a, b;
        for (size_t i = 0; i < s.size(); ++i) {
            float t = temps(i);
            float env = bosse(t, 1.0f, 0.2f, 0.39f);
            // The detuned pair beats slowly, about once a second for the lowest note and twice for
            // the highest, which keeps the chord moving.
            s[i] += (a.sinus(accord[k]) + 0.6f * b.sinus(accord[k] * 1.004f)) * env * 0.25f;
        }
    }
    Hasard h(26);
    Filtre f;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = temps(i);
        s[i] += f.passe_bande(h.entre(-1, 1), 600 + 3000 * borne(t / 1.2f), 3) * bosse(t, 1.1f, 0.1f, 0.39f) * 0.3f;
    }
    finit(s, 0.6f);
    return s;
}

}  // namespace

void genere_sons(const std::string &dossier) {
    struct Son {
        const char *nom;
        Signal (*fabrique)();
    };
    const Son sons[] = {
        {"Explose.wav", explose},
        {"PoseBombe.wav", pose_bombe},
        {"Ramasse.wav", ramasse},
        {"Plainte.wav", plainte},
        {"Mort0.wav", mort0},
        {"Mort1.wav", mort1},
        {"RoqTir.wav", roq_tir},
        {"RoqExplose.wav", roq_explose},
        {"Glisse.wav", glisse},
        {"Choix.wav", choix},
        {"MonstrePlainte.wav", monstre_plainte},
        {"MonstreMort.wav", monstre_mort},
        {"MonstreApparition.wav", monstre_apparition},
        {"MonstreFrotte.wav", monstre_frotte},
        {"Tink.wav", tink},
        {"PoseLettre.wav", pose_lettre},
        {"Fondu.wav", fondu},
    };
    // Each factory seeds its own noise, so the order of the table does not affect the sounds. A
    // failed write throws and ends the loop, leaving the files already written.
    for (const Son &son : sons) ecrit_wav(son.fabrique(), dossier + "/Sons/" + son.nom);
}

}  // namespace gen
