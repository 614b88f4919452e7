/* A caller without Qt: it loads both libraries into one process and resolves every entry point by name and by ordinal.
 *
 *     caller LIBDIR [ENTRY...]
 *
 * It then calls the entry points named, in turn, and prints each name when its call has returned. */
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static const struct
{
    const char* library;
    const char* name;
    int ordinal;
} exports[] = {
    {"Tolbek", "WEP", 1},        {"Tolbek", "RUNSPECPRED", 2},  {"Tolbek", "RUNNEWTEM", 3},
    {"Tolbek", "RUNNEWPRED", 4}, {"Tolbek", "RUNGROUP", 5},     {"Tolbek", "RUNFACSPEC", 6},
    {"Tolbek", "RUNVIEW", 7},    {"Tolbek", "RUNNEWBILET", 8},  {"Wexa", "WEP", 1},
    {"Wexa", "RUNCONTROL", 2},   {"Wexa", "RUNCONTROLWITH", 3},
};
enum { export_count = sizeof exports / sizeof exports[0] };

static void* resolve(const char* directory, int index)
{
    char text[4096];
    snprintf(text, sizeof text, "%s/lib%s.so", directory, exports[index].library);
    void* library = dlopen(text, RTLD_NOW);
    if (!library) {
        fprintf(stderr, "%s\n", dlerror());
        exit(EXIT_FAILURE);
    }
    snprintf(text, sizeof text, "ORDINAL_%d", exports[index].ordinal);
    void* function = dlsym(library, exports[index].name);
    if (!function || function != dlsym(library, text)) {
        fprintf(stderr, "%s of %s is missing or is not %s\n", exports[index].name, exports[index].library, text);
        exit(EXIT_FAILURE);
    }
    return function;
}

static void call(const char* name, void* function)
{
    union {
        void* address;
        void (*plain)(void);
        void (*with_strings)(const char*, const char*);
    } entry = {function};
    if (strcmp(name, "RUNCONTROLWITH") == 0)
        entry.with_strings("\003201", "\0021,");
    else
        entry.plain();
    puts(name);
    fflush(stdout);
}

int main(int argc, char* argv[])
{
    if (argc < 2)
        return EXIT_FAILURE;
    void* functions[export_count];
    for (int i = 0; i < export_count; ++i)
        functions[i] = resolve(argv[1], i);
    for (int argument = 2; argument < argc; ++argument) {
        for (int i = 0; i < export_count; ++i) {
            if (strcmp(argv[argument], exports[i].name) == 0)
                call(exports[i].name, functions[i]);
        }
    }
    return EXIT_SUCCESS;
}
