/* A process with no C++ runtime, as a game's may be: its VM keeps its own hidden, and the client
 * library beside nimbrel exports only its functions. Loads LIBRARY with every symbol bound at once
 * and finds each of its exports; fails if the load fails, if an export is missing, if any C++
 * runtime or GCC support library entered the process, or if the client library was found anywhere
 * but at CLIENT.
 * Usage: bare_host LIBRARY CLIENT EXPORT... */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <limits.h>
#include <link.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

struct loaded {
  const char* client;   /* the real path the client library must be loaded from */
  const char* clientName;
  int runtimes;
  int clients;
};

static const char* baseName(const char* path) {
  const char* slash = strrchr(path, '/');
  return slash != NULL ? slash + 1 : path;
}

static int inspect(struct dl_phdr_info* info, size_t size, void* data) {
  struct loaded* seen = data;
  const char* name = baseName(info->dlpi_name);
  (void)size;
  if (strncmp(name, "libstdc++", 9) == 0 || strncmp(name, "libgcc_s", 8) == 0 || strncmp(name, "libc++", 6) == 0) {
    fprintf(stderr, "bare_host: the process holds %s\n", info->dlpi_name);
    seen->runtimes++;
  }
  if (strcmp(name, seen->clientName) == 0) {
    char real[PATH_MAX];
    if (realpath(info->dlpi_name, real) == NULL || strcmp(real, seen->client) != 0) {
      fprintf(stderr, "bare_host: %s loaded from %s, not %s\n", seen->clientName, info->dlpi_name, seen->client);
    } else {
      seen->clients++;
    }
  }
  return 0;
}

int main(int argc, char** argv) {
  char client[PATH_MAX];
  struct loaded seen = {client, NULL, 0, 0};
  void* library;
  int missing = 0;
  int i;
  printf("bare_host: loading %s\n", argc > 1 ? argv[1] : "(nothing)");
  fflush(stdout);
  if (argc < 4) {
    fprintf(stderr, "usage: bare_host LIBRARY CLIENT EXPORT...\n");
    return 2;
  }
  if (realpath(argv[2], client) == NULL) {
    fprintf(stderr, "bare_host: no client library %s\n", argv[2]);
    return 2;
  }
  seen.clientName = baseName(client);
  dl_iterate_phdr(inspect, &seen);
  if (seen.runtimes != 0) {
    fprintf(stderr, "bare_host: holds a C++ runtime before it loads anything\n");
    return 1;
  }
  library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (library == NULL) {
    fprintf(stderr, "bare_host: %s\n", dlerror());
    return 1;
  }
  for (i = 3; i < argc; i++) {
    if (dlsym(library, argv[i]) == NULL) {
      fprintf(stderr, "bare_host: no export %s\n", argv[i]);
      missing++;
    }
  }
  dl_iterate_phdr(inspect, &seen);
  printf("bare_host: %d exports found, %d missing; client library loaded %d time(s); %d C++ runtime(s)\n",
         argc - 3 - missing, missing, seen.clients, seen.runtimes);
  if (missing != 0 || seen.runtimes != 0 || seen.clients != 1) return 1;
  dlclose(library);
  return 0;
}
