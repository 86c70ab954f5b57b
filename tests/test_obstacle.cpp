// Obstacles and bonuses: the ten pictures and their treatment, allocation, drawing and erasing.
#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <cstdlib>
#include <vector>

#include "gst_divers.h"
#include "gst_obstacle.h"

namespace {

SDL_Surface *ecran = nullptr;
SDL_Surface *fond = nullptr;
type_obstacle_surfaces *obstacles = nullptr;

Uint16 pixel(SDL_Surface *s, int x, int y)
{
    return *reinterpret_cast<Uint16 *>(static_cast<Uint8 *>(s->pixels) + y * s->pitch + x * 2);
}

std::vector<Uint16> zone(SDL_Surface *s, const SDL_Rect &r)
{
    std::vector<Uint16> pixels;
    SDL_LockSurface(s);
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) pixels.push_back(pixel(s, x, y));
    SDL_UnlockSurface(s);
    return pixels;
}

// A floor that no picture matches: every pixel a different shade.
void peint_fond()
{
    SDL_LockSurface(fond);
    for (int y = 0; y < fond->h; ++y)
        for (int x = 0; x < fond->w; ++x)
            *reinterpret_cast<Uint16 *>(static_cast<Uint8 *>(fond->pixels) + y * fond->pitch +
                                        x * 2) =
                static_cast<Uint16>(SDL_MapRGB(fond->format, static_cast<Uint8>(x * 3),
                                               static_cast<Uint8>(y * 5), 90));
    SDL_UnlockSurface(fond);
}

class Obstacle : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        verrou_cree();
        ecran = SDL_SetVideoMode(1000, 650, 16, 0);
        ASSERT_NE(ecran, nullptr);
        const SDL_PixelFormat *f = ecran->format;
        fond = SDL_CreateRGBSurface(SDL_HWSURFACE, ecran->w, ecran->h, f->BitsPerPixel, f->Rmask,
                                    f->Gmask, f->Bmask, f->Amask);
        ASSERT_NE(fond, nullptr);
        peint_fond();
        obstacles = obstacle_cree(ecran, fond);
    }
    static void TearDownTestSuite() { SDL_Quit(); }

    void SetUp() override
    {
        // The screen starts as the floor, as after the board area is restored.
        SDL_BlitSurface(fond, nullptr, ecran, nullptr);
    }
};

TEST_F(Obstacle, PicturesGetTheirOwnTreatment)
{
    ASSERT_NE(obstacles, nullptr);
    EXPECT_EQ(obstacles->ecran, ecran);
    EXPECT_EQ(obstacles->fond, fond);
    for (int genre = 0; genre < OBSTACLE_NOMBRE; ++genre) {
        SCOPED_TRACE(genre);
        SDL_Surface *image = obstacles->images[genre];
        ASSERT_NE(image, nullptr);
        const bool translucide = genre == OBSTACLE_METAL;
        const bool transparent = genre >= OBSTACLE_BOITE;
        EXPECT_EQ((image->flags & SDL_SRCALPHA) != 0, translucide);
        if (translucide) {
            EXPECT_EQ(image->format->alpha, 75);
        }
        EXPECT_EQ((image->flags & SDL_SRCCOLORKEY) != 0, transparent);
        if (transparent) {
            EXPECT_EQ(image->format->colorkey, SDL_MapRGB(image->format, 0, 255, 255));
        }
    }
    const SDL_Rect &s = obstacles->source;
    EXPECT_EQ(s.x, 0);
    EXPECT_EQ(s.y, 0);
    EXPECT_EQ(s.w, obstacles->images[OBSTACLE_BRIQUE]->w);
    EXPECT_EQ(s.h, obstacles->images[OBSTACLE_BRIQUE]->h);
}

TEST_F(Obstacle, AllocationTakesTheSizeOfTheBrickWhateverTheKindAndDrawsNothing)
{
    const std::vector<Uint16> avant = zone(ecran, {0, 0, 850, 650});
    for (int genre = 0; genre < OBSTACLE_NOMBRE; ++genre) {
        type_obstacle *o = obstacle_alloue(obstacles, genre, 350, 250);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->position.x, 350);
        EXPECT_EQ(o->position.y, 250);
        EXPECT_EQ(o->position.w, obstacles->source.w);
        EXPECT_EQ(o->position.h, obstacles->source.h);
        EXPECT_EQ(o->genre, genre);
        EXPECT_EQ(o->obstacles, obstacles);
        free(o);
    }
    EXPECT_EQ(zone(ecran, {0, 0, 850, 650}), avant);
}

TEST_F(Obstacle, OpaquePictureCoversItsRectangleAndNothingElse)
{
    type_obstacle *o = obstacle_alloue(obstacles, OBSTACLE_BRIQUE, 100, 150);
    const std::vector<Uint16> ailleurs = zone(ecran, {150, 150, 50, 50});
    obstacle_affiche(o);
    SDL_Surface *attendu = SDL_DisplayFormat(obstacles->images[OBSTACLE_BRIQUE]);
    EXPECT_EQ(zone(ecran, o->position), zone(attendu, {0, 0, 50, 50}));
    EXPECT_EQ(zone(ecran, {150, 150, 50, 50}), ailleurs);
    SDL_FreeSurface(attendu);
    free(o);
}

TEST_F(Obstacle, MetalDrawnTwiceWithoutErasingGrowsDenserButRedrawDoesNot)
{
    type_obstacle *o = obstacle_alloue(obstacles, OBSTACLE_METAL, 0, 0);
    obstacle_affiche(o);
    const std::vector<Uint16> une_fois = zone(ecran, o->position);
    EXPECT_NE(une_fois, zone(fond, o->position));

    obstacle_affiche(o);
    EXPECT_NE(zone(ecran, o->position), une_fois);

    obstacle_redessine(o);
    EXPECT_EQ(zone(ecran, o->position), une_fois);
    obstacle_redessine(o);
    EXPECT_EQ(zone(ecran, o->position), une_fois);
    free(o);
}

TEST_F(Obstacle, EraseCopiesTheFloorBackExactly)
{
    type_obstacle *o = obstacle_alloue(obstacles, OBSTACLE_CALCAIRE, 400, 300);
    obstacle_affiche(o);
    EXPECT_NE(zone(ecran, o->position), zone(fond, o->position));
    obstacle_efface(o);
    EXPECT_EQ(zone(ecran, o->position), zone(fond, o->position));
    free(o);
}

TEST_F(Obstacle, BoxOpenedIntoABonusShowsTheFloorAroundTheBonus)
{
    type_obstacle *o = obstacle_alloue(obstacles, OBSTACLE_BOITE, 200, 100);
    obstacle_affiche(o);
    // As the board opens a box: erase, change the kind, draw again.
    obstacle_efface(o);
    o->genre = OBSTACLE_ARMURE;
    obstacle_affiche(o);

    SDL_Surface *bonus = obstacles->images[OBSTACLE_ARMURE];
    // GIF pictures come back palettised: one byte a pixel, the key an index.
    ASSERT_EQ(bonus->format->BytesPerPixel, 1);
    const Uint32 cle = bonus->format->colorkey;
    int transparents = 0;
    SDL_LockSurface(bonus);
    SDL_LockSurface(ecran);
    SDL_LockSurface(fond);
    for (int y = 0; y < o->position.h; ++y)
        for (int x = 0; x < o->position.w; ++x) {
            if (static_cast<Uint8 *>(bonus->pixels)[y * bonus->pitch + x] != cle) continue;
            ++transparents;
            ASSERT_EQ(pixel(ecran, 200 + x, 100 + y), pixel(fond, 200 + x, 100 + y))
                << "at " << x << ", " << y;
        }
    SDL_UnlockSurface(fond);
    SDL_UnlockSurface(ecran);
    SDL_UnlockSurface(bonus);
    EXPECT_GT(transparents, 0);
    free(o);
}

}  // namespace
