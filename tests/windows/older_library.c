/* A resolver library of an older build: the routine qinglan only, with a fixed answer. */
const char *qinglan(const char *pageAddress)
{
    (void)pageAddress;
    return "http://cdn/older.mp4";
}
