// The beings, 40 x 40: two players and the monster. Each has four walking frames (a-d), two
// firing frames (e-f) and a hurt frame (g) per direction (0 down, 1 left, 2 up, 3 right), and
// five death frames (h-l, direction digit 0) that collapse. A figure is drawn once in a local
// frame of reference and placed through a `Repere`, which is how the deaths tilt and sink.
#include <cstdio>

#include "generateur.h"

namespace gen {
namespace {

// Draws 33 pictures for each being. serie fills a Geste (what the body does) and a Repere (where
// and how it is placed) for every frame, then calls the being's drawing function on a fresh
// canvas. That function wraps both in a Peintre, which maps each shape and tints each colour, and
// paints from back to front, so the order of its calls decides what hides what. Only a
// right-facing profile is ever drawn; the left one is its mirror image.
constexpr int TAILLE = 40;
const Couleur ENCRE = rgb(22, 14, 12);
const Couleur OMBRE = rgb(34, 36, 46);

// Local frame -> picture: rotate by `angle` and scale round the pivot, then shift.
struct Repere {
    // The default pivot lies at the feet, so scaling or tilting leaves them on the ground.
    float px = 20, py = 35;
    float angle = 0, sx = 1, sy = 1, dx = 0, dy = 0;
    // Goes from picture to local frame, the inverse of the placement, because shapes are queried
    // per picture point: it removes the shift, turns back, then divides by the scale. With sy =
    // 0.5 and the default pivot, picture point (20, 25) is 10 above the pivot, becomes 20 above it
    // and reads local (20, 15). sx and sy must not be zero.
    std::pair<float, float> local(float x, float y) const {
        x -= dx + px;
        y -= dy + py;
        float c = std::cos(-angle), s = std::sin(-angle);
        float rx = x * c - y * s, ry = x * s + y * c;
        return {px + rx / sx, py + ry / sy};
    }
    Forme f(Forme g) const {
        // The closure keeps its own copy of the frame, so it stays valid after this Repere is
        // gone.
        Repere r = *this;
        // Dividing coordinates by the scale stretches distances, and this factor brings them back.
        // With sx = 1 and sy = 0.5, a point 4 pixels above a flat top is 8 away locally and 4
        // again after the factor; sideways 4 becomes 2. The sign never changes, so the outline of
        // the shape is exact.
        float k = std::min(sx, sy);
        return [=](float x, float y) {
            auto p = r.local(x, y);
            return g(p.first, p.second) * k;
        };
    }
    Peinture p(Peinture g) const {
        Repere r = *this;
        return [=](float x, float y) {
            auto q = r.local(x, y);
            return g(q.first, q.second);
        };
    }
};

// What a frame does: how the limbs swing, how the colours are tinted.
struct Geste {
    float jambe = 0;   // -1..1: which foot is forward or lifted
    // Read only in a player's front and back views; the profile swings its arms from jambe.
    float bras = 0;    // -1..1: arm swing, opposite to the legs
    float saut = 0;    // vertical bob of the upper body, pixels (negative: up)
    int tir = 0;       // 0 none, 1 aiming, 2 firing (recoil and flash)
    // Gives the same crossed eyes as mort; the monster also opens its mouth.
    bool blesse = false;
    bool mort = false;   // crossed eyes
    float gris = 0;      // 0..1 toward a lifeless grey
    float rouge = 0;     // 0..1 red flash of pain
    // Has an effect only in a player's front and back views.
    bool bras_leves = false;
};

// Red is mixed in before grey, so the grey is computed from the reddened colour. The weights 0.3,
// 0.55 and 0.15 add up to 1: a neutral 100 gives l = 100 and a target of 80, 80, 90, slightly
// blue. Alpha is kept.
Couleur filtre(const Geste &g, Couleur c) {
    if (g.rouge > 0) c = melange(c, rgb(255, 60, 50), g.rouge);
    if (g.gris > 0) {
        float l = 0.3f * c.r + 0.55f * c.g + 0.15f * c.b;
        c = melange(c, Couleur{l * 0.8f, l * 0.8f, l * 0.9f, c.a}, g.gris);
    }
    return c;
}

// The painter: shapes through the frame of reference, colours through the frame's tint.
struct Peintre {
    Toile &t;
    Repere r;
    Geste g;
    // The outline is the same shape grown by contour and painted first, so only its rim stays
    // visible. It grows in the local frame and therefore scales with the pose. Details lying
    // inside another shape pass 0 to get no rim.
    void forme(Forme f, Couleur c, float contour = 1.0f) {
        if (contour > 0) remplit(t, r.f(dilate(f, contour)), uni(filtre(g, ENCRE)));
        remplit(t, r.f(f), uni(filtre(g, c)));
    }
    void peint(Forme f, Peinture p, float contour = 1.0f) {
        if (contour > 0) remplit(t, r.f(dilate(f, contour)), uni(filtre(g, ENCRE)));
        // A local copy lets the closure hold the tint by value instead of pointing back at this
        // Peintre.
        Geste gg = g;
        remplit(t, r.f(f), r.p([=](float x, float y) { return filtre(gg, p(x, y)); }));
    }
    void boule_(Forme f, float cx, float cy, float rayon, Couleur c, float contour = 1.0f, float brillance = 0.6f) {
        peint(f, boule(cx, cy, rayon, c, brillance), contour);
    }
    void relief_(Forme f, float l, float force) { relief(t, r.f(f), l, force); }
};

// ---- players ---------------------------------------------------------------------------------

struct Tenue {
    // visiere also colours the neck guard on the back of the helmet, and coiffe serves for either
    // the crest or the plume.
    Couleur casque, visiere, costume, costume_sombre, ceinture, bottes, gants, peau, coiffe;
    bool plumet;  // player II's red plume; player I has a gold crest
};

const Tenue JOUEUR1{rgb(228, 232, 240), rgb(40, 90, 200), rgb(50, 100, 220), rgb(30, 60, 150),
                    rgb(250, 200, 50), rgb(120, 70, 40), rgb(250, 250, 250), rgb(246, 196, 150),
                    rgb(255, 200, 40), false};
const Tenue JOUEUR2{rgb(50, 50, 62), rgb(230, 50, 40), rgb(210, 40, 40), rgb(140, 24, 28),
                    rgb(40, 40, 40), rgb(60, 50, 46), rgb(240, 220, 120), rgb(224, 170, 120),
                    rgb(255, 70, 40), true};

enum Vue { FACE, PROFIL, DOS };

// (hx, hy) is the centre of the skull. Face, visor and neck guard are intersected with the skull,
// so they can be drawn larger than needed without spilling over the helmet's edge, and they need
// no outline of their own.
void tete(Peintre &p, const Tenue &tn, Vue vue, float hx, float hy) {
    const float R = 9.2f;
    Forme crane = cercle(hx, hy, R);
    p.boule_(crane, hx, hy, R, tn.casque, 1.0f, 0.9f);
    // headgear on top of the skull
    if (!tn.plumet) {
        // a gold crest running over the helmet from the brow to the nape
        if (vue == FACE)
            p.forme(segment(hx, hy - R - 0.8f, hx, hy - 4.5f, 3.0f), tn.coiffe, 0.8f);
        else if (vue == DOS)
            p.forme(segment(hx, hy - R - 0.8f, hx, hy + 3.0f, 3.0f), tn.coiffe, 0.8f);
        else
            p.forme(inter(anneau(hx, hy, R + 0.2f, 3.0f), rect_arrondi(hx - 7, hy - R - 3, hx + 4, hy - 4, 0)), tn.coiffe,
                    0.8f);
    } else {
        for (int k = -1; k <= 1; ++k) {
            // The feathers' tips use 1.3 times the offset of their bases, so the plume fans out.
            // In profile it sits 1.5 further back, at -4, -1.5 and 1.
            float ox = vue == PROFIL ? k * 2.5f - 1.5f : k * 2.6f;
            p.forme(polygone({{hx + ox - 1.8f, hy - R + 2}, {hx + ox + 1.8f, hy - R + 2}, {hx + ox * 1.3f, hy - R - 4}}),
                    tn.coiffe, 0.9f);
        }
    }
    if (vue == FACE) {
        Forme visage = inter(ellipse(hx, hy + 2.5f, 6.8f, 5.6f), crane);
        p.boule_(visage, hx, hy + 2.5f, 7, tn.peau, 0, 0.3f);
        p.forme(inter(rect_arrondi(hx - 8, hy - 3.8f, hx + 8, hy - 1.2f, 1), crane), tn.visiere, 0);
        if (p.g.mort || p.g.blesse) {
            for (float ex : {-2.8f, 2.8f}) {
                p.forme(segment(hx + ex - 1.3f, hy + 0.9f, hx + ex + 1.3f, hy + 3.5f, 1.1f), ENCRE, 0);
                p.forme(segment(hx + ex + 1.3f, hy + 0.9f, hx + ex - 1.3f, hy + 3.5f, 1.1f), ENCRE, 0);
            }
            p.forme(ellipse(hx, hy + 6, 1.8f, 1.3f), rgb(90, 20, 20), 0);
        } else {
            for (float ex : {-2.8f, 2.8f}) p.forme(ellipse(hx + ex, hy + 2.0f, 1.1f, 1.9f), ENCRE, 0);
            // Only the part of the ring below hy + 5.2 is kept, which leaves its bottom arc as a
            // smile.
            p.forme(inter(anneau(hx, hy + 3.5f, 3.2f, 0.9f), rect_arrondi(hx - 5, hy + 5.2f, hx + 5, hy + 9, 0)), ENCRE, 0);
        }
    } else if (vue == PROFIL) {
        Forme visage = inter(ellipse(hx + 4.5f, hy + 2.5f, 5.0f, 5.5f), crane);
        p.boule_(visage, hx + 4, hy + 2.5f, 6, tn.peau, 0, 0.3f);
        p.forme(inter(rect_arrondi(hx, hy - 3.8f, hx + 10, hy - 1.2f, 1), crane), tn.visiere, 0);
        if (p.g.mort || p.g.blesse) {
            p.forme(segment(hx + 4.2f, hy + 0.8f, hx + 6.6f, hy + 3.4f, 1.1f), ENCRE, 0);
            p.forme(segment(hx + 6.6f, hy + 0.8f, hx + 4.2f, hy + 3.4f, 1.1f), ENCRE, 0);
        } else {
            p.forme(ellipse(hx + 5.5f, hy + 2.0f, 1.1f, 1.9f), ENCRE, 0);
        }
        p.forme(segment(hx + 5.5f, hy + 6.3f, hx + 7.5f, hy + 6.0f, 0.9f), ENCRE, 0);
    } else {
        // the back of the helmet: a seam and the neck guard
        p.forme(segment(hx, hy - R + 1.5f, hx, hy + R - 2.5f, 1.0f), eclaire(tn.casque, 0.6f), 0);
        p.forme(inter(rect_arrondi(hx - 8, hy + 3.5f, hx + 8, hy + 6, 1), crane), tn.visiere, 0);
    }
}

// A launcher tube along the line (x0, y0) -> (x1, y1), with a flash at its mouth when firing.
void lance_roquette(Peintre &p, float x0, float y0, float x1, float y1, bool flash) {
    p.peint(segment(x0, y0, x1, y1, 4.4f), degrade(x0, y0, rgb(120, 130, 100), x1, y1, rgb(70, 80, 60)));
    p.forme(segment(x1 - (x1 - x0) * 0.12f, y1 - (y1 - y0) * 0.12f, x1, y1, 5.4f), rgb(60, 60, 66));
    if (flash) {
        // The flash sits 3.5 pixels beyond the mouth along the tube's direction. l is a divisor,
        // so the two ends must differ when flash is set.
        float dx = x1 - x0, dy = y1 - y0, l = std::hypot(dx, dy);
        float fx = x1 + dx / l * 3.5f, fy = y1 + dy / l * 3.5f;
        std::vector<std::pair<float, float>> etoile;
        for (int k = 0; k < 12; ++k) {
            float a = k * 3.14159265f / 6, r = (k % 2) ? 2.0f : 5.0f;
            etoile.push_back({fx + r * std::cos(a), fy + r * std::sin(a)});
        }
        p.forme(polygone(etoile), rgb(255, 200, 60), 0.8f);
        p.forme(cercle(fx, fy, 1.8f), rgb(255, 255, 220), 0);
    }
}

void joueur(Toile &t, const Tenue &tn, Vue vue, Geste g, Repere r, bool ombre = true) {
    Peintre p{t, r, g};
    // the shadow stays on the ground whatever the body does; it stretches as the body lies down
    if (ombre) remplit(t, ellipse(20 + r.dx * 0.5f, 35.5f, 10 + 7 * borne(r.angle / 1.5f), 3), uni(OMBRE));
    const float b = g.saut;
    const float hx = 20, hy = 10.5f + b;
    if (vue == FACE || vue == DOS) {
        // legs and boots: the lifted foot rises
        for (int cote : {-1, 1}) {
            // Only one foot rises at a time: with jambe = 1 the side cote = 1 lifts by 3.4 and the
            // other stays down. The bob b moves the hips but not the feet, so the legs stretch
            // instead of leaving the ground.
            float lev = std::max(0.0f, cote * g.jambe) * 3.4f;
            float x = 20 + cote * 3.6f;
            p.forme(segment(x, 27 + b, x, 32.5f - lev, 4.4f), tn.costume_sombre);
            p.boule_(ellipse(x + cote * 0.4f, 33.5f - lev, 3.4f, 2.3f), x, 33 - lev, 3.5f, tn.bottes);
        }
        // arms behind the body when seen from the back
        auto bras = [&](int cote) {
            float sx = 20 + cote * 6.8f, sy = 20 + b;
            float mx, my;
            if (g.bras_leves) {
                mx = 20 + cote * 10.5f;
                my = 12 + b;
            } else {
                mx = 20 + cote * 8.6f;
                my = 27 + b - cote * g.bras * 2.4f;
            }
            if (g.tir && vue == FACE) {
                mx = 20 + cote * 3.2f;
                my = 26 + b;
            }
            p.forme(segment(sx, sy, mx, my, 3.8f), tn.costume);
            p.boule_(cercle(mx, my, 2.2f), mx, my, 2.2f, tn.gants, 1.0f);
        };
        if (vue == DOS) {
            bras(-1);
            bras(1);
        }
        Forme corps = rect_arrondi(13, 17.5f + b, 27, 29 + b, 4.5f);
        p.peint(corps, degrade(13, 17 + b, tn.costume, 27, 29 + b, tn.costume_sombre));
        p.forme(rect_arrondi(13.4f, 25 + b, 26.6f, 27.3f + b, 0.5f), tn.ceinture, 0);
        if (vue == FACE) {
            p.forme(rect_arrondi(18.3f, 24.6f + b, 21.7f, 27.7f + b, 0.6f), rgb(200, 200, 210), 0.6f);
        } else {
            // a satchel of bombs on the back
            p.boule_(rect_arrondi(15, 18.5f + b, 25, 26.5f + b, 2.5f), 20, 22 + b, 7, rgb(140, 96, 50), 1.0f, 0.3f);
            p.forme(segment(16, 19 + b, 16, 25 + b, 0.8f), rgb(90, 60, 30), 0);
            p.forme(segment(24, 19 + b, 24, 25 + b, 0.8f), rgb(90, 60, 30), 0);
        }
        if (vue == FACE) {
            bras(-1);
            bras(1);
        }
        // From the back the tube is drawn twice. This long one goes under the helmet; after the
        // head, a shorter one repaints the part that stands in front of it, so the tube seems to
        // pass the helmet's lower rim. Firing lowers the mouth of the second by 1 pixel and adds
        // the flash there.
        if (g.tir && vue == DOS) lance_roquette(p, 25.5f, 24 + b, 25.5f, 3 + b, false);
        tete(p, tn, vue, hx, hy);
        if (g.tir && vue == DOS) {
            lance_roquette(p, 25.5f, 14 + b, 25.5f, 2.5f + b + (g.tir == 2 ? 1 : 0), g.tir == 2);
        }
        if (g.tir && vue == FACE) {
            // the tube points at the viewer: its mouth, held in both hands
            p.forme(cercle(20, 27 + b, 3.4f), rgb(70, 80, 60));
            p.forme(cercle(20, 27 + b, 2.0f), rgb(20, 20, 20), 0);
            if (g.tir == 2) {
                std::vector<std::pair<float, float>> etoile;
                for (int k = 0; k < 14; ++k) {
                    float a = k * 3.14159265f / 7, rr = (k % 2) ? 2.2f : 6.0f;
                    etoile.push_back({20 + rr * std::cos(a), 31 + b + rr * std::sin(a) * 0.8f});
                }
                p.forme(polygone(etoile), rgb(255, 200, 60), 0.8f);
                p.forme(cercle(20, 31 + b, 2.2f), rgb(255, 255, 220), 0);
            }
        }
    } else {
        // profile facing right; the far limbs are darker and drawn first
        auto jambe = [&](float s, float f) {
            float fx = 20 + s * 4.5f;
            float lev = std::max(0.0f, -s) * 1.6f;
            p.forme(segment(20, 27 + b, fx, 32.5f - lev, 4.4f), eclaire(tn.costume_sombre, f));
            p.boule_(ellipse(fx + 1.2f, 33.5f - lev, 3.6f, 2.2f), fx + 1, 33 - lev, 3.6f, eclaire(tn.bottes, f));
        };
        jambe(-g.jambe, 0.7f);
        // Each arm gets the opposite sign to the leg on its side. When firing, both hands go to
        // (27, 22) on the tube, and the near arm is drawn last so that it grips it from the front.
        auto bras = [&](float s, float f) {
            float mx = 20 + s * 4.5f, my = 27.5f + b - std::fabs(s) * 0.8f;
            if (g.tir) {
                mx = 27;
                my = 22 + b;
            }
            p.forme(segment(20, 20 + b, mx, my, 3.8f), eclaire(tn.costume, f));
            p.boule_(cercle(mx, my, 2.2f), mx, my, 2.2f, eclaire(tn.gants, f), 1.0f);
        };
        bras(g.jambe, 0.7f);
        Forme corps = rect_arrondi(15, 17.5f + b, 25.5f, 29 + b, 4.5f);
        p.peint(corps, degrade(15, 17 + b, tn.costume, 25, 29 + b, tn.costume_sombre));
        p.forme(rect_arrondi(15.4f, 25 + b, 25.1f, 27.3f + b, 0.5f), tn.ceinture, 0);
        p.boule_(rect_arrondi(11.5f, 18.5f + b, 16.5f, 26.5f + b, 2), 14, 22 + b, 5, rgb(140, 96, 50), 1.0f, 0.3f);
        jambe(g.jambe, 1.0f);
        tete(p, tn, vue, 20.5f, hy);
        if (g.tir) {
            float recul = g.tir == 2 ? -1.0f : 0.0f;
            lance_roquette(p, 17 + recul, 21 + b, 35 + recul, 21 + b, g.tir == 2);
        }
        bras(-g.jambe * 0.6f, 1.0f);
    }
}

// ---- the monster -----------------------------------------------------------------------------

const Couleur PEAU_MONSTRE = rgb(110, 176, 56);
const Couleur CORNE = rgb(240, 220, 170);

void monstre(Toile &t, Vue vue, Geste g, Repere r, float ecrase, bool gueule_ouverte, bool ombre = true) {
    Peintre p{t, r, g};
    // The shadow bypasses the frame of reference, so it has to apply r.sx itself to stay as wide
    // as the body above it.
    if (ombre) remplit(t, ellipse(20, 35.5f, (12 + ecrase * 6) * r.sx, 3), uni(OMBRE));
    // Squashing widens the body by as much as it lowers it, and cy follows ry so that the
    // underside stays at 34. With ecrase = 0.08, rx is 15.08, ry is 12.48 and the centre drops
    // from 21 to 21.52.
    const float rx = 14.5f * (1 + ecrase * 0.5f), ry = 13.0f * (1 - ecrase * 0.5f);
    // roaring (the second firing frame) it rears up
    const float cx = 20, cy = 34 - ry + g.saut * 0.5f - (g.tir == 2 ? 1.5f : 0.0f);
    // feet
    for (int cote : {-1, 1}) {
        float lev = std::max(0.0f, cote * g.jambe) * 2.2f;
        float fx = vue == PROFIL ? 20 + cote * g.jambe * 4 : 20 + cote * 7;
        p.boule_(ellipse(fx, 34 - lev, 4, 2.6f), fx, 34 - lev, 4, eclaire(PEAU_MONSTRE, 0.7f));
    }
    // horns, curving out and up
    auto corne = [&](float bx, float by, float sens) {
        Forme c = polygone({{bx - 2.5f * sens, by + 1}, {bx + 2.5f * sens, by + 2}, {bx + 5.5f * sens, by - 7},
                            {bx + 3.0f * sens, by - 4}});
        p.peint(c, degrade(bx, by, CORNE, bx + 5 * sens, by - 7, rgb(140, 110, 80)));
    };
    if (vue == PROFIL) {
        corne(cx - 2, cy - ry + 3, -1);
        corne(cx + 3, cy - ry + 2, 1);
    } else {
        corne(cx - rx * 0.55f, cy - ry * 0.75f, -1);
        corne(cx + rx * 0.55f, cy - ry * 0.75f, 1);
    }
    Forme corps = ellipse(cx, cy, rx, ry);
    p.boule_(corps, cx, cy, std::max(rx, ry), PEAU_MONSTRE, 1.2f, 0.5f);
    // belly and spots
    if (vue != DOS) {
        float bx = vue == PROFIL ? cx + 4 : cx;
        p.forme(inter(ellipse(bx, cy + ry * 0.45f, rx * 0.55f, ry * 0.45f), corps), rgb(200, 220, 120), 0);
    }
    // The generator restarts from the same seed at each call, so the spots keep their places on
    // the body from frame to frame instead of flickering.
    Hasard h(901);
    for (int k = 0; k < 5; ++k) {
        float sx = cx + h.entre(-0.7f, 0.7f) * rx, sy = cy + h.entre(-0.8f, 0.1f) * ry;
        // Keeps spots off the face. A skipped spot doesn't draw its radius, so the spots after it
        // take other numbers than in the profile and back views.
        if (vue == FACE && std::fabs(sx - cx) < 8 && sy > cy - ry * 0.6f) continue;
        p.forme(inter(cercle(sx, sy, h.entre(1.0f, 1.8f)), corps), eclaire(PEAU_MONSTRE, 0.75f), 0);
    }
    if (vue == DOS) {
        for (int k = 0; k < 3; ++k) {
            float yy = cy - ry * 0.55f + k * ry * 0.45f;
            p.forme(polygone({{cx - 2, yy + 2}, {cx + 2, yy + 2}, {cx, yy - 3}}), CORNE, 0.8f);
        }
        if (g.tir == 2)  // seen from behind, the roar is a spray over its head
            for (int k = -1; k <= 1; ++k) p.forme(cercle(cx + k * 5.0f, cy - ry - 2.5f + std::fabs(float(k)), 1.0f), rgb(210, 240, 255), 0.6f);
        // The back view ends here: eyes, brow and mouth below belong to the front and profile.
        return;
    }
    // eyes under an angry brow, and the mouth with its fangs
    float ex0 = vue == PROFIL ? cx + 6 : cx - 5, ex1 = cx + 5;
    float ey = cy - ry * 0.25f;
    auto oeil = [&](float ex) {
        if (g.mort || g.blesse) {
            p.forme(segment(ex - 2, ey - 2, ex + 2, ey + 2, 1.3f), ENCRE, 0);
            p.forme(segment(ex + 2, ey - 2, ex - 2, ey + 2, 1.3f), ENCRE, 0);
            return;
        }
        p.forme(ellipse(ex, ey, 3.2f, 3.6f), rgb(255, 250, 200), 0.9f);
        float regard = vue == PROFIL ? 1.0f : 0.0f;
        p.forme(cercle(ex + regard, ey + 0.8f, 1.6f), rgb(200, 20, 20), 0);
        p.forme(cercle(ex + regard, ey + 0.8f, 0.7f), ENCRE, 0);
    };
    oeil(ex0);
    if (vue == FACE) oeil(ex1);
    if (!g.mort && !g.blesse) {
        if (vue == FACE) {
            p.forme(segment(cx - 8, ey - 5, cx - 2, ey - 3, 1.6f), rgb(50, 80, 30), 0);
            p.forme(segment(cx + 8, ey - 5, cx + 2, ey - 3, 1.6f), rgb(50, 80, 30), 0);
        } else {
            p.forme(segment(ex0 - 3, ey - 5, ex0 + 3, ey - 3, 1.6f), rgb(50, 80, 30), 0);
        }
    }
    float mx = vue == PROFIL ? cx + 8 : cx, my = cy + ry * 0.35f;
    // Roaring wins over gueule_ouverte, so the second firing frame has the widest mouth and the
    // aiming one the middle size.
    float mw = vue == PROFIL ? 4.0f : 7.0f, mh = g.tir == 2 ? 5.8f : (gueule_ouverte ? 4.5f : 2.0f);
    p.forme(ellipse(mx, my, mw, mh), rgb(90, 20, 30), 0.9f);
    if (g.tir == 2) {
        // the roar: a tongue and a spray of spit
        p.forme(inter(ellipse(mx, my + mh * 0.6f, mw * 0.6f, mh * 0.5f), ellipse(mx, my, mw, mh)), rgb(230, 90, 110), 0);
        // The direction the mouth faces, right in profile and down from the front. The drops go
        // out along it and spread across it: in profile mx is 28, so they line up at x = 36, 3.5
        // pixels apart in height.
        const float dir_x = vue == PROFIL ? 1.0f : 0.0f, dir_y = vue == PROFIL ? 0.0f : 1.0f;
        for (int k = -1; k <= 1; ++k) {
            float ax = mx + dir_x * (mw + 1.5f) + dir_y * k * 4.0f, ay = my + dir_y * (mh + 1.5f) + dir_x * k * 3.5f;
            p.forme(cercle(ax + dir_x * 2.5f, ay + dir_y * 2.5f, 1.0f), rgb(210, 240, 255), 0.6f);
        }
    }
    // The fangs hang from the upper lip, at my - mh, and so move up with it as the mouth opens.
    for (float fx : {-0.5f, 0.5f}) {
        float x = mx + fx * mw;
        p.forme(polygone({{x - 1.3f, my - mh + 0.3f}, {x + 1.3f, my - mh + 0.3f}, {x, my - mh + 3.2f}}), rgb(255, 255, 240),
                0);
    }
}

// ---- frames ----------------------------------------------------------------------------------

Toile miroir(const Toile &t) {
    Toile m(t.w, t.h);
    for (int y = 0; y < t.h; ++y)
        for (int x = 0; x < t.w; ++x) m.at(x, y) = t.at(t.w - 1 - x, y);
    return m;
}

using Dessin = std::function<void(Toile &, Vue, Geste, Repere)>;

// Walk (4), fire (2), hurt (1) per direction, then the five frames of the death.
void serie(const Dossier &d, const std::string &chemin, const Dessin &dessin, bool est_monstre) {
    // Indexed by the direction digit. Left and right share the profile, and direction 1 is
    // mirrored after drawing, so its pose is given as for a figure facing right.
    const Vue vues[] = {FACE, PROFIL, DOS, PROFIL};
    for (int dir = 0; dir < 4; ++dir) {
        auto fabrique = [&](Geste g, Repere r) {
            Toile t(TAILLE, TAILLE);
            dessin(t, vues[dir], g, r);
            return dir == 1 ? miroir(t) : t;
        };
        // walk: foot forward, passing, other foot forward, passing (the body rises as it passes)
        const float jambes[] = {1, 0, -1, 0};
        const float sauts[] = {0, -1, 0, -1};
        for (int k = 0; k < 4; ++k) {
            Geste g;
            g.jambe = jambes[k];
            g.bras = jambes[k];
            g.saut = sauts[k];
            char nom[64];
            std::snprintf(nom, sizeof nom, "%s%c%d.gif", chemin.c_str(), 'a' + k, dir);
            d.gif(nom, fabrique(g, Repere{}), true);
        }
        for (int k = 0; k < 2; ++k) {
            Geste g;
            g.tir = k + 1;
            char nom[64];
            std::snprintf(nom, sizeof nom, "%s%c%d.gif", chemin.c_str(), 'e' + k, dir);
            d.gif(nom, fabrique(g, Repere{}), true);
        }
        {
            Geste g;
            g.blesse = true;
            g.rouge = 0.18f;
            g.bras_leves = true;
            Repere r;
            // About 7 degrees. With the pivot at the feet, a player's head centre, 24.5 pixels
            // higher, moves about 3 pixels sideways.
            r.angle = dir == 3 ? -0.12f : 0.12f;
            char nom[64];
            std::snprintf(nom, sizeof nom, "%sg%d.gif", chemin.c_str(), dir);
            Toile t(TAILLE, TAILLE);
            dessin(t, vues[dir], g, r);
            d.gif(nom, dir == 1 ? miroir(t) : t, true);
        }
    }
    // the death: stagger, knees give way, topple, lie, fade
    struct Chute {
        float angle, sy, dy, gris;
        bool bras;
    };
    const Chute humain[] = {{0.0f, 0.95f, 0, 0.1f, true},
                            {0.15f, 0.8f, 0, 0.25f, false},
                            {0.7f, 0.85f, 0, 0.4f, false},
                            {1.5f, 0.78f, 0, 0.55f, false},
                            {1.57f, 0.7f, 0, 0.75f, false}};
    const Chute blob[] = {{0, 0.9f, 0, 0.1f, false},
                          {0, 0.72f, 0, 0.25f, false},
                          {0, 0.55f, 0, 0.4f, false},
                          {0, 0.38f, 0, 0.55f, false},
                          {0, 0.22f, 0, 0.75f, false}};
    for (int k = 0; k < 5; ++k) {
        const Chute &c = est_monstre ? blob[k] : humain[k];
        Geste g;
        g.mort = true;
        g.gris = c.gris;
        g.bras_leves = c.bras;
        Repere r;
        r.angle = c.angle;
        r.sy = c.sy;
        r.dy = c.dy;
        // Toppling at 0.7 radians carries a player's head centre about 13 pixels to the right, to
        // 33; with its radius of 9.2 it would pass the 40-pixel edge, so the figure shifts back by
        // 4.
        if (c.angle > 0.5f && c.angle < 1) r.dx = -4;
        // Turning about the feet would lay the body out to one side, so the pivot moves to the
        // middle. The shift then puts that middle at (19, 30): in the last frame the head centre
        // ends near (26, 30) and the feet near x = 8.5.
        if (c.angle > 1) {
            // lying: turned round the middle of the body and laid on the ground line
            r.px = 20;
            r.py = 20;
            r.sx = 0.95f;
            r.dx = -1;
            r.dy = 10;
        }
        // The monster never tilts; it spreads as it sinks. In its last frame sy = 0.22 gives sx of
        // about 1.35, so the body's half width grows from 14.5 to about 19.6.
        if (est_monstre) r.sx = 1 + (1 - c.sy) * 0.45f;
        Toile t(TAILLE, TAILLE);
        dessin(t, FACE, g, r);
        char nom[64];
        std::snprintf(nom, sizeof nom, "%s%c0.gif", chemin.c_str(), 'h' + k);
        d.gif(nom, t, true);
    }
}

}  // namespace

void genere_etres(const Dossier &d) {
    serie(d, "player/play",
          [](Toile &t, Vue v, Geste g, Repere r) { joueur(t, JOUEUR1, v, g, r); }, false);
    serie(d, "player2/spos",
          [](Toile &t, Vue v, Geste g, Repere r) { joueur(t, JOUEUR2, v, g, r); }, false);
    serie(d, "troo/troo",
          [](Toile &t, Vue v, Geste g, Repere r) {
              // Walking squashes the body when a foot is out and stretches it on the passing
              // frames, which are the ones with a negative saut. Firing and hurt frames have
              // neither and stay at 0. Death also passes 0, because its flattening already comes
              // from the frame's scale and would otherwise be combined with this one.
              const float ecrase = g.saut < 0 ? -0.08f : (g.jambe != 0 ? 0.08f : 0.0f);
              monstre(t, v, g, r, g.mort ? 0.0f : ecrase, g.tir != 0 || g.blesse);
          },
          true);
}

}  // namespace gen
