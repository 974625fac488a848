#pragma once
// Resource ids of the Windows program, shared by tarvik.rc and the code.

#define IDI_PROGRAM 1      // tarvik.ico: the program's icon, frame 0 of the top
#define IDI_TOP_FIRST 101  // top-00.ico ... top-17.ico: 101 ... 118

#define IDR_FONT_SANS 201
#define IDR_FONT_SANS_BOLD 202
#define IDR_FONT_SANS_ITALIC 203
#define IDR_FONT_SERIF_BOLD 204

#define IDR_PICTURE_WHEELCHAIR 301
#define IDR_PICTURE_CARTOONFACE 302
#define IDR_PICTURE_HANDSHAKE 303
#define IDR_PICTURE_PHOTOGRAPH 304
