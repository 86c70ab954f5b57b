#include "gst_sons.h"

void son_cree(int) {}
void son_ajuste_volume(int) {}
void son_joue(int) {}
