#include "gst_sons.h"

#include <SDL/SDL_mixer.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "gst_divers.h"

namespace {

constexpr int SON_CANAUX = 8;

constexpr std::array<const char *, SON_NOMBRE> son_nom_fichiers = {
    "Explose.wav",        "PoseBombe.wav",   "Ramasse.wav",          "Plainte.wav",
    "Mort0.wav",          "Mort1.wav",       "RoqTir.wav",           "RoqExplose.wav",
    "Glisse.wav",         "Choix.wav",       "MonstrePlainte.wav",   "MonstreMort.wav",
    "MonstreApparition.wav", "MonstreFrotte.wav", "Tink.wav",        "PoseLettre.wav",
    "Fondu.wav"};

// Explosions, bomb laying and rocket shots are quieter at full volume and stay audible at 0:
// each sound gets |volume - offset|, not a difference clamped at 0.
constexpr std::array<int, SON_NOMBRE> son_modulateur = {10, 50, 0, 0, 0, 0, 25, 0, 0,
                                                        0,  0,  0, 0, 0, 0, 0,  0};

int son_volume = -1;
Mix_Chunk **son_tinks = nullptr;
std::array<std::atomic<int>, SON_NOMBRE> son_compteurs{};

char *fabrique_nom_son(char *tampon, size_t taille, const char *nom)
{
    snprintf(tampon, taille, "./Sons/%s", nom);
    return tampon;
}

int volume_module(int volume, int index)
{
    // Computed wide so that a hand-made configuration cannot overflow; the mixer keeps at most
    // its full volume anyway.
    long long v = static_cast<long long>(volume) - son_modulateur[index];
    if (v < 0) v = -v;
    return v > MIX_MAX_VOLUME ? MIX_MAX_VOLUME : static_cast<int>(v);
}

}  // namespace

void son_cree(int volume)
{
    Verrou verrou;
    if (Mix_OpenAudio(22050, AUDIO_S16MSB, 2, 512) == -1) {
        // Without a device every load below fails; say why before the load message ends us.
        fprintf(stderr, "Couldn't open audio device : %s\n", Mix_GetError());
    } else {
        Mix_AllocateChannels(SON_CANAUX);
    }
    son_tinks = static_cast<Mix_Chunk **>(calloc(SON_NOMBRE, sizeof *son_tinks));
    VERIFIE(son_tinks != nullptr);
    for (int i = 0; i < SON_NOMBRE; ++i) {
        char nom[64];
        son_tinks[i] = mix_secure_load(fabrique_nom_son(nom, sizeof nom, son_nom_fichiers[i]));
    }
    son_ajuste_volume(volume);
}

void son_ajuste_volume(int volume)
{
    Verrou verrou;
    if (volume == son_volume) return;
    son_volume = volume;
    // The audio thread reads chunk volumes while it mixes.
    SDL_LockAudio();
    for (int i = 0; i < SON_NOMBRE; ++i) Mix_VolumeChunk(son_tinks[i], volume_module(volume, i));
    SDL_UnlockAudio();
}

void son_joue(int index)
{
    Verrou verrou;
    ++son_compteurs[index];
    // Channel -1: the first free one; when all eight are busy the sound is simply not played.
    Mix_PlayChannelTimed(-1, son_tinks[index], 0, -1);
}

int son_demandes(int index)
{
    return son_compteurs[index].load();
}

Mix_Chunk *son_morceau(int index)
{
    return son_tinks[index];
}
