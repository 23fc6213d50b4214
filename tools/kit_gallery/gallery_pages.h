#pragma once

// The gallery's two sets of pages; each writes its pictures through gallery::save.
void renderFramePages();
void renderInputPages();
