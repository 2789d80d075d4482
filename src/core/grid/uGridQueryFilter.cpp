/*
 * Holds the out-of-line definition of the interface's virtual destructor.
 */
#include "uGridQueryFilter.h"

TGridQueryFilter::~TGridQueryFilter() = default;
