// Room in the image for the single-byte module description. The build's
// post-link step writes the text here and points data directory entry 7
// at it; the marker lets that step find the room and check its size.
extern "C" {
__attribute__((section(".mdesc"), used)) const char mirvalo_description_slot[64] =
    "MIRVALO-DESCRIPTION-SLOT";
}
