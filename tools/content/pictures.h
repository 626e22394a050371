// The game's pictures, each drawn into a cairo context of the given size.
// Sprites start fully transparent; backgrounds must cover every pixel.
#pragma once

#include <cairo.h>

namespace kestro::content {

void draw_lawn(cairo_t* cr, int width, int height);
void draw_cloud(cairo_t* cr, int width, int height);
void draw_dirigible(cairo_t* cr, int width, int height);
void draw_cross_hair(cairo_t* cr, int width, int height);
void draw_healthy_tree(cairo_t* cr, int width, int height);
void draw_damaged_tree(cairo_t* cr, int width, int height);
void draw_destroyed_tree(cairo_t* cr, int width, int height);
void draw_archer(cairo_t* cr, int width, int height);
void draw_bomb(cairo_t* cr, int width, int height, int frame);
void draw_explosion(cairo_t* cr, int width, int height, int frame);
void draw_shot(cairo_t* cr, int width, int height);
void draw_gun_segment(cairo_t* cr, int width, int height);
void draw_pause(cairo_t* cr, int width, int height);
void draw_title_banner(cairo_t* cr, int width, int height);
void draw_title_logo(cairo_t* cr, int width, int height);
void draw_splash(cairo_t* cr, int width, int height);
void draw_instructions(cairo_t* cr, int width, int height);
void draw_game_over(cairo_t* cr, int width, int height);

}  // namespace kestro::content
