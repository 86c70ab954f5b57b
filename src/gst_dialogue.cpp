#include "gst_dialogue.h"

#include <array>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "gst_caracteres.h"
#include "gst_divers.h"
#include "gst_sons.h"

namespace {

constexpr int DIALOGUE_MARGE = 30;          // text margin on each side of the frame
constexpr int DIALOGUE_HAUT = 10;           // from the frame's top to the first spacing
constexpr int DIALOGUE_COTE_Y = 125;        // side pictures, from the frame's top
constexpr int DIALOGUE_COTE_GAUCHE = 10;
constexpr int DIALOGUE_COTE_DROIT = 27;     // from the frame's right edge
constexpr Uint32 DIALOGUE_ANIMATION_MS = 150;
constexpr Uint32 DIALOGUE_SONDAGE_MS = 10;
constexpr int MESSAGE_DELAI_LETTRE = 40;
constexpr int MENU_DELAI_LETTRE = 55;
constexpr int MENU_RETRAIT = 50;            // choices and pointer, right of the title
constexpr int MENU_POINTEUR_Y = 5;
constexpr Uint32 MENU_FIN_MS = 500;
constexpr int SAISIE_DELAI_LETTRE = 25;
constexpr int SAISIE_CASE = 15;
constexpr Uint32 SAISIE_TOUCHE_MS = 450;

type_dialogue dialogue;
void (*dialogue_redessine_fond)(const SDL_Rect *zone) = nullptr;
void (*dialogue_quitte)() = nullptr;

// A box's side animation: its running flag and whether its thread is still at work. The box
// clears the flag, waits its 150 ms and closes; then it waits for the thread's last erase, so
// that the cell outlives the thread's every look at it and no late erase lands on what the
// caller draws next (obstacles drawn again after a pause). The launcher joins the thread.
struct type_animation_fil {
    std::atomic<int> actif{1};
    std::atomic<int> fini{0};
    bool lance = false;

    type_animation_fil() = default;
    type_animation_fil(const type_animation_fil &) = delete;
    type_animation_fil &operator=(const type_animation_fil &) = delete;
    ~type_animation_fil()
    {
        if (!lance) return;
        // Its last step needs the lock: let it in while waiting.
        while (fini.load() == 0) attente(1);
    }
};

void blit(SDL_Surface *image, const SDL_Rect *source, SDL_Surface *vers, const SDL_Rect *ou)
{
    SDL_Rect depuis = *source;
    SDL_Rect destination = *ou;  // the blit clips this copy, never the caller's rectangle
    SDL_UpperBlit(image, &depuis, vers, &destination);
}

void dialogue_transparence(SDL_Surface *image)
{
    image_transparente(image);
}

// Loads "./Images/dialogue/<modele>" with its blank replaced by '1' + i, for each picture.
void charge_images(const char *modele, SDL_Surface **images, int nombre)
{
    for (int i = 0; i < nombre; ++i) {
        char fichier[32];
        snprintf(fichier, sizeof fichier, "%s", modele);
        *strchr(fichier, ' ') = static_cast<char>('1' + i);
        char nom[64] = "./Images/dialogue/";
        strncat(nom, fichier, sizeof nom - strlen(nom) - 1);
        images[i] = img_secure_load(nom);
        dialogue_transparence(images[i]);
    }
}

void dialogue_cree_animation(type_dialogue_animation *animation)
{
    charge_images("f .gif", animation->images, 4);
    sdl_rect_affecte(&animation->source, 0, 0, static_cast<Uint16>(animation->images[0]->w),
                     static_cast<Uint16>(animation->images[0]->h));
    animation->positions[0] = animation->source;
    animation->positions[1] = animation->source;
}

void dialogue_cree_choix(type_dialogue_choix *choix)
{
    charge_images("choix .gif", choix->images, 2);
    choix->choix = 0;
    sdl_rect_affecte(&choix->source, 0, 0, static_cast<Uint16>(choix->images[0]->w),
                     static_cast<Uint16>(choix->images[0]->h));
    choix->position = choix->source;
}

void dialogue_efface_rect(const SDL_Rect *rect)
{
    blit(dialogue.fond, rect, dialogue.ecran, rect);
}

void dialogue_rafraichit_rect(const SDL_Rect *rect)
{
    ecran_rafraichit_rect(dialogue.ecran, rect);
}

void dialogue_affiche_animation(const SDL_Rect *rect, int base)
{
    type_dialogue_animation &animation = dialogue.animation;
    blit(animation.images[abs(base - animation.courant)], &animation.source, dialogue.ecran, rect);
    dialogue_rafraichit_rect(rect);
}

int dialogue_animation(void *donnee)
{
    type_animation_fil *fil = static_cast<type_animation_fil *>(donnee);
    type_dialogue_animation &animation = dialogue.animation;
    for (;;) {
        {
            Verrou verrou;
            // Checked under the lock that the box closes under: once the flag is down, not
            // one more picture reaches the screen.
            if (fil->actif.load() == 0) {
                for (const SDL_Rect &rect : animation.positions) {
                    dialogue_efface_rect(&rect);
                    dialogue_rafraichit_rect(&rect);
                }
                break;
            }
            dialogue_affiche_animation(&animation.positions[0], 0);
            dialogue_affiche_animation(&animation.positions[1], 3);
        }
        attente(DIALOGUE_ANIMATION_MS);
        {
            Verrou verrou;
            int suivant;
            do {
                suivant = hasard(4);
            } while (suivant == animation.courant);
            animation.courant = suivant;
            // Not updated: the next pair is drawn over it at once.
            for (const SDL_Rect &rect : animation.positions) dialogue_efface_rect(&rect);
        }
    }
    fil->fini.store(1);  // the thread's last touch of the box's cell
    return 0;
}

// Places the side pictures of the box at (x, y) and starts their thread. When no thread can be
// started the box works without them.
std::unique_ptr<type_animation_fil> dialogue_lance_animation(int x, int y)
{
    type_dialogue_animation &animation = dialogue.animation;
    animation.positions[0].x = static_cast<Sint16>(x + DIALOGUE_COTE_GAUCHE);
    animation.positions[0].y = static_cast<Sint16>(y + DIALOGUE_COTE_Y);
    animation.positions[1].x = static_cast<Sint16>(x + dialogue.boite->w - DIALOGUE_COTE_DROIT);
    animation.positions[1].y = static_cast<Sint16>(y + DIALOGUE_COTE_Y);
    animation.courant = 0;
    auto fil = std::make_unique<type_animation_fil>();
    fil->lance = fil_lance(dialogue_animation, fil.get()) != 0;
    return fil;
}

// Clear, then 150 ms; the caller closes the box, and the thread is collected after that.
void dialogue_arrete_animation(type_animation_fil &fil)
{
    fil.actif.store(0);
    attente(DIALOGUE_ANIMATION_MS);
}

void dialogue_place(int x, int y)
{
    dialogue.position.x = static_cast<Sint16>(x);
    dialogue.position.y = static_cast<Sint16>(y);
}

void dialogue_ouvre()
{
    blit(dialogue.fond, &dialogue.position, dialogue.sauvegarde, &dialogue.source);
    blit(dialogue.boite, &dialogue.source, dialogue.fond, &dialogue.position);
    blit(dialogue.boite, &dialogue.source, dialogue.ecran, &dialogue.position);
    dialogue_rafraichit();
}

// Puts the background back under the box without updating the screen. The pristine background
// is used rather than the save: a bomb that ticked under the box while it was open would
// otherwise come back as it looked then. The hook draws what still lives there into fond.
void dialogue_ferme()
{
    SDL_Surface *pur = fond_pur();
    if (pur != nullptr)
        blit(pur, &dialogue.position, dialogue.fond, &dialogue.position);
    else
        blit(dialogue.sauvegarde, &dialogue.source, dialogue.fond, &dialogue.position);
    if (dialogue_redessine_fond != nullptr) dialogue_redessine_fond(&dialogue.position);
    dialogue_efface_rect(&dialogue.position);
}

int dialogue_ecrit_lignes(int x, int y, int lents, int ecart_titre, int espacement, int delai,
                          const char *const *lignes)
{
    y += DIALOGUE_HAUT;
    const int gauche = x + DIALOGUE_MARGE;
    const int largeur = dialogue.source.w - 2 * DIALOGUE_MARGE;
    for (int i = 0; lignes[i] != nullptr; ++i) {
        y += espacement;
        const int ligne_x = car_centre(gauche, largeur, lignes[i]);
        if (lents > 0) {
            --lents;
            car_affiche_lent(ligne_x, y, lignes[i], delai);
        } else {
            car_affiche(ligne_x, y, lignes[i]);
        }
        if (i == 0) y += ecart_titre;
    }
    return y;
}

void transmet_quitte()
{
    if (dialogue_quitte != nullptr) dialogue_quitte();
}

// Hands the quit requests counted since the last look to the hook, one call each.
void transmet_demandes()
{
    for (int n = demandes_quitter_prend(); n > 0; --n) transmet_quitte();
}

// Takes the next waiting event, if any. A quit request is never handed to the box: it goes to
// the hook, so that closing the window or a SIGTERM ends the game while a box is open as it does
// in a round. Requests come counted (see demandes_quitter_surveille) or, pushed by the program
// itself, as events. Every other event is the box's to act on or to drop.
bool prend_evenement(SDL_Event *evenement)
{
    for (;;) {
        const bool pris = SDL_PollEvent(evenement) != 0;
        transmet_demandes();
        if (!pris) return false;
        if (evenement->type != SDL_QUIT) return true;
        transmet_quitte();
    }
}

// Waits for the next event, letting the other threads run meanwhile.
void evenement_suivant(SDL_Event *evenement)
{
    while (!prend_evenement(evenement)) attente(DIALOGUE_SONDAGE_MS);
}

void dialogue_affiche_choix(int ecart_titre, int espacement)
{
    type_dialogue_choix &choix = dialogue.choix;
    choix.position.y = static_cast<Sint16>(dialogue.position.y + ecart_titre +
                                           (choix.choix + 2) * espacement + MENU_POINTEUR_Y);
    blit(choix.images[choix.valide], &choix.source, dialogue.ecran, &choix.position);
    dialogue_rafraichit_rect(&choix.position);
}

void dialogue_efface_choix()
{
    son_joue(SON_CHOIX);
    dialogue_efface_rect(&dialogue.choix.position);
    dialogue_rafraichit_rect(&dialogue.choix.position);
}

void dialogue_saisie_ajoute(char **curseur, int code)
{
    son_joue(SON_CHOIX);
    **curseur = static_cast<char>(code & 0xFF);
    ++*curseur;
}

}  // namespace

void dialogue_cree(SDL_Surface *ecran, SDL_Surface *fond)
{
    Verrou verrou;
    dialogue.ecran = ecran;
    dialogue.fond = fond;
    dialogue.boite = img_secure_load("./Images/dialogue/dialogue3.gif");
    dialogue_transparence(dialogue.boite);
    sdl_rect_affecte(&dialogue.position, 0, 0, static_cast<Uint16>(dialogue.boite->w),
                     static_cast<Uint16>(dialogue.boite->h));
    dialogue.source = dialogue.position;
    const SDL_PixelFormat *format = ecran->format;
    dialogue.sauvegarde =
        SDL_CreateRGBSurface(SDL_HWSURFACE, dialogue.source.w, dialogue.source.h,
                             format->BitsPerPixel, format->Rmask, format->Gmask, format->Bmask,
                             format->Amask);
    VERIFIE(dialogue.sauvegarde != nullptr);
    dialogue_cree_animation(&dialogue.animation);
    dialogue_cree_choix(&dialogue.choix);
}

void dialogue_message(int x, int y, int lents, int espacement, const char *const *lignes)
{
    Verrou verrou;
    dialogue_place(x, y);
    dialogue_ouvre();
    const auto animation = dialogue_lance_animation(x, y);
    dialogue_ecrit_lignes(x, y, lents, 0, espacement, MESSAGE_DELAI_LETTRE, lignes);
    dialogue_attend(1);
    dialogue_arrete_animation(*animation);
    dialogue_ferme();
}

void dialogue_message_va(int x, int y, int lents, int espacement, const char *premiere, ...)
{
    Verrou verrou;
    std::vector<const char *> lignes{premiere};
    va_list suite;
    va_start(suite, premiere);
    for (const char *ligne = va_arg(suite, const char *); ligne != nullptr;
         ligne = va_arg(suite, const char *))
        lignes.push_back(ligne);
    va_end(suite);
    lignes.push_back(nullptr);
    dialogue_message(x, y, lents, espacement, lignes.data());
}

void dialogue_attend(int dedans)
{
    Verrou verrou;
    SDL_Event evenement;
    // Keys pressed while the text was being written must not close the box.
    while (prend_evenement(&evenement)) {
    }
    for (;;) {
        evenement_suivant(&evenement);
        if (evenement.type == SDL_KEYDOWN) return;
        if (evenement.type != SDL_MOUSEBUTTONDOWN) continue;
        if (dedans == 0) return;
        int x = 0;
        int y = 0;
        SDL_GetMouseState(&x, &y);
        const SDL_Rect &boite = dialogue.position;
        if (boite.x <= x && x <= boite.x + boite.w && boite.y <= y && y <= boite.y + boite.h)
            return;
    }
}

void dialogue_rafraichit()
{
    Verrou verrou;
    dialogue_rafraichit_rect(&dialogue.position);
}

int dialogue_menu(int x, int y, int lents, int ecart_titre, int espacement, const char *const *lignes)
{
    Verrou verrou;
    type_dialogue_choix &choix = dialogue.choix;
    choix.choix = 0;
    choix.valide = 0;
    dialogue_place(x, y);
    dialogue_ouvre();
    choix.position.x = static_cast<Sint16>(x + MENU_RETRAIT);
    const auto animation = dialogue_lance_animation(x, y);

    int plume_x = x + DIALOGUE_MARGE;
    int plume_y = y + DIALOGUE_HAUT;
    int nombre = 0;
    for (int i = 0; lignes[i] != nullptr; ++i) {
        plume_y += espacement;
        if (lents > 0) {
            --lents;
            car_affiche_lent(plume_x, plume_y, lignes[i], MENU_DELAI_LETTRE);
        } else {
            car_affiche(plume_x, plume_y, lignes[i]);
        }
        if (i == 0) {
            plume_y += ecart_titre;
            plume_x += MENU_RETRAIT;
        } else {
            ++nombre;
        }
    }
    dialogue_affiche_choix(ecart_titre, espacement);

    // No drain here: a key pressed while the lines were written is acted on.
    bool fini = false;
    while (!fini) {
        SDL_Event evenement;
        evenement_suivant(&evenement);
        if (evenement.type != SDL_KEYDOWN) continue;
        switch (evenement.key.keysym.sym) {
        case SDLK_UP:
            if (nombre == 0) break;
            dialogue_efface_choix();
            if (--choix.choix < 0) choix.choix = nombre - 1;
            dialogue_affiche_choix(ecart_titre, espacement);
            break;
        case SDLK_DOWN:
            if (nombre == 0) break;
            dialogue_efface_choix();
            if (++choix.choix >= nombre) choix.choix = 0;
            dialogue_affiche_choix(ecart_titre, espacement);
            break;
        case SDLK_RETURN:
        case SDLK_SPACE:
        case SDLK_KP_ENTER:
            choix.valide = 1;
            dialogue_affiche_choix(ecart_titre, espacement);
            fini = true;
            break;
        case SDLK_ESCAPE:
            choix.choix = CHOIX_ANNULE;
            fini = true;
            break;
        default:
            dialogue_affiche_choix(ecart_titre, espacement);
            break;
        }
    }

    son_joue(SON_ROQ_EXPLOSE);
    attente(MENU_FIN_MS);
    dialogue_arrete_animation(*animation);
    dialogue_ferme();
    return choix.choix;
}

char *dialogue_saisie(int x, int y, int lents, int ecart_titre, int espacement, int mode,
                      int longueur_max, const char *const *lignes)
{
    Verrou verrou;
    // Room for the characters and the NUL and, in key mode, for a key code in decimal.
    if (longueur_max < 0) longueur_max = 0;
    const size_t taille = 4 * (static_cast<size_t>(longueur_max) + 1);
    char *texte = static_cast<char *>(calloc(taille, 1));
    VERIFIE(texte != nullptr);
    char *curseur = texte;

    dialogue_place(x, y);
    dialogue_ouvre();
    const auto animation = dialogue_lance_animation(x, y);
    const int derniere = dialogue_ecrit_lignes(x, y, lents, ecart_titre, espacement,
                                               SAISIE_DELAI_LETTRE, lignes);
    const int champ_x = x + (dialogue.source.w - SAISIE_CASE * longueur_max) / 2;
    const int champ_y = derniere + espacement;

    // Nothing is drained: keys pressed while the lines were written count.
    for (;;) {
        SDL_Event evenement;
        evenement_suivant(&evenement);
        if (evenement.type != SDL_KEYDOWN) continue;
        const int k = evenement.key.keysym.sym;
        const long longueur = curseur - texte;
        if (k == SDLK_RETURN || k == SDLK_KP_ENTER) break;
        if (k == SDLK_ESCAPE) {
            free(texte);
            texte = nullptr;
            break;
        }
        if (k == SDLK_BACKSPACE && longueur > 0) {
            *--curseur = '\0';
            car_efface(champ_x + car_largeur(texte), champ_y, 2);
        } else if (longueur >= longueur_max) {
            // Full: ignored without a sound.
        } else if (mode == SAISIE_TOUCHE) {
            printf("N\xB0 key : %d\n", k);
            son_joue(SON_CHOIX);
            snprintf(texte, taille, "%d", k);
            car_affiche(champ_x, champ_y, SDL_GetKeyName(static_cast<SDLKey>(k)));
            attente(SAISIE_TOUCHE_MS);
            break;
        } else if (k >= '0' && k <= '9') {
            dialogue_saisie_ajoute(&curseur, k);
        } else if (k >= SDLK_KP0 && k <= SDLK_KP9) {
            dialogue_saisie_ajoute(&curseur, k - SDLK_KP0 + '0');
        } else if (mode == SAISIE_TEXTE && (k == SDLK_SPACE || (k >= 'a' && k <= 'z'))) {
            dialogue_saisie_ajoute(&curseur, k);
        } else {
            son_joue(SON_TINK);
        }
        car_affiche(champ_x, champ_y, texte);
    }

    dialogue_arrete_animation(*animation);
    dialogue_ferme();
    return texte;
}

const type_dialogue *dialogue_etat()
{
    return &dialogue;
}

void dialogue_fixe_redessin_fond(void (*redessine)(const SDL_Rect *zone))
{
    Verrou verrou;
    dialogue_redessine_fond = redessine;
}

void dialogue_fixe_quitte(void (*quitte)())
{
    Verrou verrou;
    dialogue_quitte = quitte;
}

void dialogue_guette_quitte()
{
    Verrou verrou;
    // The window's close button is only seen when the window's events are pumped. Slow text is
    // always followed by a box that acts on key presses at most (a menu, after the presentation
    // too), so everything else can go now: the queue does not fill up behind the letters, and the
    // keys stay, in their order, for the box.
    SDL_PumpEvents();
    constexpr Uint32 A_JETER = SDL_ALLEVENTS & ~static_cast<Uint32>(SDL_KEYDOWNMASK);
    std::array<SDL_Event, 32> jetes;
    int nombre;
    while ((nombre = SDL_PeepEvents(jetes.data(), static_cast<int>(jetes.size()), SDL_GETEVENT,
                                    A_JETER)) > 0)
        for (int i = 0; i < nombre; ++i)
            if (jetes[i].type == SDL_QUIT) transmet_quitte();
    transmet_demandes();
}
