/* A shared library with one function and nothing else: what dlopen of any
 * C library costs, beside which the library's own load is measured. */
__attribute__((visibility("default"))) int KvxGetStrShootingPrm(int row, char *text, int size) {
    (void)row;
    if (text != 0 && size > 0)
        text[0] = 0;
    return 0;
}
