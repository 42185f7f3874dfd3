// The translation unit of the libraries that only build a precompiled header.
