#pragma once
// The tool bar's pictograms, built into the program from the SVG sources in resources/tools/:
// drawn at any size (16 and 24 pixels are the sizes they are made for).
#include <wx/bmpbndl.h>

// The SVG source of resources/tools/<name>.svg; nullptr for an unknown name.
const char* ToolPictureSvg(const char* name);

// The picture of one tool-bar button at size x size pixels: the desktop's icon theme for a
// standard action (art is a wxArtProvider id or a theme icon name), else, or when the theme
// has no such icon, the pictogram of that name. An empty bundle when neither exists.
wxBitmapBundle ToolPicture(const char* art, const char* pictogram, int size);
