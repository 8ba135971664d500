#pragma once
// Exact Euclidean distance, in pixels, from each pixel of a mask to the
// nearest pixel outside it (0 outside), by the two-pass squared transform.
#include <QImage>
#include <vector>

std::vector<float> insideDistance(const QImage& alphaMask, int threshold = 128);
