#pragma once
// The resource-pack mask table: packs are stored XORed with it, repeated from
// offset 0 of the archive file. Start-up hands its first 2039 bytes to
// PackFileUtils::setZipFileSeed; the same bytes must be used to write packs.

extern const unsigned char g_iZipSeeds[2048];
