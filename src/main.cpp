/*
 * Entry point that ignores its command-line arguments.
 */
#include "dynoclast.h"

int main(int, char **)
{
    // If this call returns, main implicitly returns 0.
    dynoclast_lance();
}
