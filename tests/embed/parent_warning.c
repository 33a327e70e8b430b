/* A warning of the embedding project's own, which stays a warning: the
 * library's -Werror must not reach the project's targets. */
#warning "a warning of the embedding project"

int kvx_parent_warning_unit;
