#pragma once

// A shift's funds are the fund summary records.
#include "data/entities/fund/asset_info_dto.h"
