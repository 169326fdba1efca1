# Run by cpack before it packs a build made with KV_STATIC=ON: the Debian
# package is linked against the system's libc and ncursesw, never static.
message(FATAL_ERROR "This build links the programs statically (KV_STATIC=ON); "
                    "the Debian package is built from a build without it.")
