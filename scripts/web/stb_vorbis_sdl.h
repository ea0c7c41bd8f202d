/* SDL_mixer's own Ogg Vorbis decoder (music_ogg_stb.c) for the web build, on the stb_vorbis of
 * Debian's libstb source package. Debian's SDL_mixer source leaves its modified copy out; the
 * one thing that copy adds is reading through SDL_RWops, so here stb_vorbis's stdio reader is
 * pointed at SDL_RWops instead, and the two functions music_ogg_stb.c calls beyond the upstream
 * API are written on top. scripts/web/prefix.sh puts this file in SDL_mixer's tree as
 * src/codecs/stb_vorbis/stb_vorbis.h and Debian's stb_vorbis.c beside it as stb_vorbis_impl.h.
 *
 * music_ogg_stb.c defines STB_VORBIS_NO_STDIO and STB_VORBIS_NO_CRT and maps the C library onto
 * SDL's before including this; both are taken back here: the reader needs the stdio path, and the
 * C library of the web build is SDL's anyway. */
#ifndef LETTERLOOM_STB_VORBIS_SDL_H
#define LETTERLOOM_STB_VORBIS_SDL_H

#undef STB_VORBIS_NO_STDIO
#undef STB_VORBIS_NO_CRT
#undef assert
#undef memset
#undef memcmp
#undef memcpy
#undef qsort
#undef malloc
#undef realloc
#undef free
#undef pow
#undef floor
#undef ldexp
#undef abs
#undef cos
#undef sin
#undef log
#undef exp

#include <alloca.h>
#include <assert.h>
#include <limits.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "SDL_rwops.h"

static int stbv_sdl_getc(SDL_RWops *f) {
    Uint8 c;
    return SDL_RWread(f, &c, 1, 1) == 1 ? c : EOF;
}

static size_t stbv_sdl_read(void *data, size_t size, size_t count, SDL_RWops *f) {
    return SDL_RWread(f, data, size, count);
}

static int stbv_sdl_seek(SDL_RWops *f, long offset, int whence) {
    /* SEEK_SET, SEEK_CUR and SEEK_END are RW_SEEK_SET, RW_SEEK_CUR and RW_SEEK_END. */
    return SDL_RWseek(f, offset, whence) < 0 ? -1 : 0;
}

#define FILE SDL_RWops
#define fgetc stbv_sdl_getc
#define fread stbv_sdl_read
#define fseek stbv_sdl_seek
#define ftell(f) ((long)SDL_RWtell(f))
#define fclose SDL_RWclose
#define fopen SDL_RWFromFile

#include "stb_vorbis_impl.h"

#undef FILE
#undef fgetc
#undef fread
#undef fseek
#undef ftell
#undef fclose
#undef fopen

/* The stream from the reader's position to its end. */
static stb_vorbis *stb_vorbis_open_rwops(SDL_RWops *rw, int close_on_free, int *error,
                                         const stb_vorbis_alloc *alloc) {
    Sint64 start = SDL_RWtell(rw), size = SDL_RWsize(rw);
    unsigned int length = start >= 0 && size > start ? (unsigned int)(size - start) : 0;
    return stb_vorbis_open_file_section(rw, close_on_free, error, alloc, length);
}

/* Where the next sample handed out lies: the next frame to decode, less what is decoded and not
 * yet handed out; -1 until known. */
static int stb_vorbis_get_playback_sample_offset(stb_vorbis *f) {
    if (!f->current_loc_valid) return -1;
    return (int)f->current_loc - (f->channel_buffer_end - f->channel_buffer_start);
}

#endif
