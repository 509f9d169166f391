UPDATE chinese_example_refresh SET done = 0;
