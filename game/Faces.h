#pragma once
// The faces of the face button, by the index of their picture.

namespace kalv {

enum FaceIndex : int { FaceNormal = 0, FacePressed = 1, FaceTense = 2, FaceWon = 3, FaceLost = 4 };

}  // namespace kalv
