// The picture and sound generator: every file under Images/ and Sons/ that the game reads is
// drawn or synthesised here, deterministically, from code of ours.
#pragma once

#include <string>

#include "toile.h"

namespace gen {

// Where the pictures go: the output root given on the command line.
struct Dossier {
    std::string racine;
    // Writes Images/<relatif> as a GIF, keyed with cyan or opaque.
    void gif(const std::string &relatif, const Toile &t, bool cle) const;
};

void genere_fond(const Dossier &d);        // Images/fond: floor tiles, panel, title, faces
void genere_caracteres(const Dossier &d);  // Images/caracteres: the 63 letters
void genere_dialogue(const Dossier &d);    // Images/dialogue: box frame, side pictures, pointers
void genere_divers(const Dossier &d);      // Images/divers: obstacles and bonuses
void genere_etres(const Dossier &d);       // Images/player, player2, troo
void genere_bombes(const Dossier &d);      // Images/bombe
void genere_roquettes(const Dossier &d);   // Images/roquette
void genere_sons(const std::string &racine);  // Sons/

// Fire filling a square cell (bombes.cpp), for the bomb blasts and the rocket blasts: `age` 0
// is the first picture, 1 the second; `portee` how far the tongues reach toward the sides.
Toile feu(int taille, float age, uint32_t graine, float portee);

// Text rendered through FreeType with the game's gold fill and dark outline (police.cpp), for
// the title logo and any lettering inside pictures.
Toile texte_logo(const std::string &texte, int w, int h);

}  // namespace gen
