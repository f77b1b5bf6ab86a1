#pragma once

/// How a service's last exchange with the server went.
enum class SyncMode { None, Waiting, Success, Fail };
