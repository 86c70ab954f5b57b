// The bank of 17 sound effects: opens the audio device, loads the sounds once, applies the
// volume rule and plays a sound on the first free mixer channel.
#pragma once

enum {
    SON_EXPLOSE = 0,
    SON_POSE_BOMBE,
    SON_RAMASSE,
    SON_PLAINTE,
    SON_MORT0,
    SON_MORT1,
    SON_ROQ_TIR,
    SON_ROQ_EXPLOSE,
    SON_GLISSE,
    SON_CHOIX,
    SON_MONSTRE_PLAINTE,
    SON_MONSTRE_MORT,
    SON_MONSTRE_APPARITION,
    SON_MONSTRE_FROTTE,
    SON_TINK,
    SON_POSE_LETTRE,
    SON_FONDU,
    SON_NOMBRE
};

// Opens the audio device, loads the 17 sounds and applies the volume. Main thread, once.
void son_cree(int volume);

// Gives every sound |volume - its offset|, only when the volume changed. Main thread.
void son_ajuste_volume(int volume);

// Plays a sound once on the first free of the 8 channels, or not at all. Any thread.
void son_joue(int index);

// How many times a sound has been asked for since start-up, played or dropped (for tests).
int son_demandes(int index);

// A sound's loaded chunk (for tests).
struct Mix_Chunk;
Mix_Chunk *son_morceau(int index);
