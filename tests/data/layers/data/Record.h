/*
 * Defines one memberless type, which Picture.cpp and Fine.h include from other folders.
 */
#pragma once
struct SRecord {};
